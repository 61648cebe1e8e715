#pragma once

#include "core/files/FileError.h"

#include <string>

namespace orva {

// A file could not be written; carries the operating system's error number
// so that a caller can word the reason itself.
class WriteError : public FileError {
public:
    WriteError(std::string file, int systemError);
};

} // namespace orva
