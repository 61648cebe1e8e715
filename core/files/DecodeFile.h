#pragma once

#include "core/files/FileBytes.h"
#include "core/files/FileError.h"

#include <string>

namespace orva {

// Reads the file at path, no further than check allows, and decodes its
// bytes with decode. Any FileError on the way, from the reading, the check or
// the decoding, names the file.
template <class Decode>
auto DecodeFile(const std::string& path, FileSizeCheck check, Decode&& decode)
{
    try {
        return decode(ReadFileBytes(path, check));
    } catch (FileError& error) {
        error.SetFile(path);
        throw;
    }
}

} // namespace orva
