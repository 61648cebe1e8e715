#include "formats/mark/ResultMark.h"

#include "core/files/FileBytes.h"
#include "formats/PictureFormats.h"

#include <algorithm>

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
    const std::span<const PictureFormat> formats = PictureFormats();
    // Kinds that share a test, as the JPEG ones do, ask it once.
    return std::ranges::any_of(formats, [&](const PictureFormat& format) {
        return format.madeByMixer &&
               &*std::ranges::find(formats, format.madeByMixer, &PictureFormat::madeByMixer) ==
                   &format &&
               format.madeByMixer(path, head);
    });
}

bool MadeByMixer(const std::string& path)
{
    return MadeByMixer(path, RegularFileHead(path));
}

} // namespace orva
