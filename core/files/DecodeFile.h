#pragma once

#include "core/files/FileBytes.h"
#include "core/files/FileError.h"

#include <string>

namespace orva {

// Reads the whole file at path and decodes its bytes with decode. Any
// FileError on the way, from the reading or the decoding, names the file.
template <class Decode> auto DecodeFile(const std::string& path, Decode&& decode)
{
    try {
        return decode(ReadFileBytes(path));
    } catch (FileError& error) {
        error.SetFile(path);
        throw;
    }
}

} // namespace orva
