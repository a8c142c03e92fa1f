// Files written on a thread of their own, so that no one waits on the disk.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace comedal {

class EscritorFondo {
public:
    // Writes one file; an empty text on success, else the reason
    // (Windows-1252).
    using Tarea = std::function<std::string()>;
    struct Hecho {
        std::string clave;
        std::string error;
    };

    // `aviso` runs on the writer's thread after each write; the window uses
    // it to come back to its own thread and collect what ended.
    explicit EscritorFondo(std::function<void()> aviso = {});
    // Ends what was handed over, then the thread.
    ~EscritorFondo();
    EscritorFondo(const EscritorFondo&) = delete;
    EscritorFondo& operator=(const EscritorFondo&) = delete;

    // Writes are done in the order they were handed over. A write of the same
    // `clave` (a file) that has not begun yet is replaced in its place: only
    // the newest state of a file is worth writing, and never before an older one.
    void encargar(std::string clave, Tarea tarea);
    // Until every write handed over has ended.
    void esperar();
    // The writes ended since the last call, oldest first.
    std::vector<Hecho> recoger();
    bool ocupado() const;

private:
    struct Encargo {
        std::string clave;
        Tarea tarea;
    };
    void trabajar(std::stop_token parar);

    std::function<void()> aviso_;
    mutable std::mutex cerrojo_;
    std::condition_variable_any hay_trabajo_;
    std::condition_variable terminado_;
    std::deque<Encargo> cola_;
    bool escribiendo_ = false;
    std::vector<Hecho> hechos_;
    // Last: it starts once everything above exists.
    std::jthread hilo_;
};

} // namespace comedal
