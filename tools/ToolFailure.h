#pragma once

#include "core/files/FileError.h"

#include <exception>
#include <iostream>

namespace orva {

// Tells the exception being handled on standard error as a tool's failure,
// "PROGRAM: FILE: WHAT" for a file's error, else "PROGRAM: WHAT", and gives
// the exit status of a failure, 1. Call it only from a catch clause.
inline int TellToolFailure(const char* program)
{
    try {
        throw;
    } catch (const FileError& error) {
        std::cerr << program << ": " << error.file() << ": " << error.what() << '\n';
    } catch (const std::exception& error) {
        std::cerr << program << ": " << error.what() << '\n';
    }
    return 1;
}

} // namespace orva
