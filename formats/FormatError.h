#pragma once

#include "core/files/FileError.h"

#include <string>

namespace orva {

// A PNG, JPEG or MPO file that cannot be read; the message says why in words
// a user understands, the file is set once known.
class FormatError : public FileError {
public:
    explicit FormatError(const std::string& message) : FileError({}, message) {}
};

} // namespace orva
