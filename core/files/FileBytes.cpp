#include "core/files/FileBytes.h"

#include "core/files/FileHandle.h"
#include "core/files/LoadError.h"

#include <cerrno>
#include <cstdio>

namespace orva {

std::vector<std::uint8_t> ReadFileBytes(const std::string& path)
{
    const FileHandle file(std::fopen(path.c_str(), "rb"));
    if (!file)
        throw LoadError::CannotOpen(path, errno);
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[1 << 16];
    for (;;) {
        const std::size_t got = std::fread(chunk, 1, sizeof chunk, file.get());
        bytes.insert(bytes.end(), chunk, chunk + got);
        if (got < sizeof chunk)
            break;
    }
    if (std::ferror(file.get()))
        throw LoadError::CannotOpen(path, errno ? errno : EIO);
    return bytes;
}

} // namespace orva
