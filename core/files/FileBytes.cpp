#include "core/files/FileBytes.h"

#include "core/files/LoadError.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace orva {
namespace {

[[noreturn]] void throwCannotOpen(const std::string& path, int error)
{
    throw LoadError(LoadErrorKind::CannotOpen, std::strerror(error), path, error);
}

} // namespace

std::vector<std::uint8_t> ReadFileBytes(const std::string& path)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                         &std::fclose);
    if (!file)
        throwCannotOpen(path, errno);
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[1 << 16];
    for (;;) {
        const std::size_t got = std::fread(chunk, 1, sizeof chunk, file.get());
        bytes.insert(bytes.end(), chunk, chunk + got);
        if (got < sizeof chunk)
            break;
    }
    if (std::ferror(file.get()))
        throwCannotOpen(path, errno ? errno : EIO);
    return bytes;
}

} // namespace orva
