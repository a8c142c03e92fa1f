#pragma once

#include <thread>

namespace comedal {

// Application title and the window's font faces; once, before the window.
void preparar_aplicacion();

// Reads the system's font configuration on a thread of its own while Qt
// starts, so that it is ready when the window first lays out text. Made
// before the QApplication; waits for its thread when destroyed.
class FuentesEnParalelo {
public:
    FuentesEnParalelo();
    ~FuentesEnParalelo();
    FuentesEnParalelo(const FuentesEnParalelo&) = delete;
    FuentesEnParalelo& operator=(const FuentesEnParalelo&) = delete;

private:
    std::thread hilo_;
};

} // namespace comedal
