#include "formats/mark/ResultMark.h"

#include "core/files/FileBytes.h"
#include "formats/PictureFormats.h"

#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orva {
namespace {

constexpr std::string_view Program = "Orva3D ";

} // namespace

std::string_view ResultMark()
{
    static const std::string mark = std::string(Program) + ORVA_VERSION;
    return mark;
}

bool IsResultMark(std::string_view text)
{
    return text.starts_with(Program) && text.size() > Program.size();
}

bool MadeByMixer(const std::string& path, std::span<const std::uint8_t> head)
{
    for (const PictureFormat& format : PictureFormats())
        if (format.madeByMixer && format.madeByMixer(path, head))
            return true;
    return false;
}

bool MadeByMixer(const std::string& path)
{
    // Opened without waiting, so that a pipe put in the file's place cannot stall the check.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    struct stat status {};
    std::vector<std::uint8_t> head(FileHeadBytes);
    const ssize_t read = ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)
                             ? ::pread(descriptor, head.data(), head.size(), 0)
                             : -1;
    ::close(descriptor);
    if (read < 0)
        return false;
    head.resize(static_cast<std::size_t>(read));
    return MadeByMixer(path, head);
}

} // namespace orva
