#include "formats/mark/ResultMark.h"

#include "core/files/FileBytes.h"
#include "formats/PictureFormats.h"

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
    return MadeByMixer(path, RegularFileHead(path));
}

} // namespace orva
