// One window per data folder: two would write over each other's work.
#pragma once

#include <memory>

class QLockFile;

namespace comedal {

// Takes the working folder for this process while the result lives. Null,
// after saying why, when another process has it or no lock can be made there
// (a full disk); in a read-only folder, a lock not taken. A lock left by a
// process that ended, or left empty or garbled, is taken over; one of
// another computer is named with the file to delete.
std::unique_ptr<QLockFile> tomar_carpeta();

} // namespace comedal
