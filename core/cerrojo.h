// One window per data folder: two would write over each other's work.
#pragma once

#include <memory>

class QLockFile;

namespace comedal {

// Takes the working folder for this process while the result lives. Null,
// after saying so, when another process has it; a lock left by a process that
// ended is taken over.
std::unique_ptr<QLockFile> tomar_carpeta();

} // namespace comedal
