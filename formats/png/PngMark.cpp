#include "formats/png/PngMark.h"

#include "formats/HeaderClaims.h"
#include "formats/mark/ResultMark.h"
#include "formats/png/PngFile.h"

#include <string_view>

namespace orva {
namespace {

constexpr std::string_view Keyword{"Software", 9};
constexpr std::size_t SignatureBytes = 8;
// Length and type before a chunk's data, its check value after it.
constexpr std::size_t ChunkHead = 8;
constexpr std::size_t ChunkTail = 4;

} // namespace

std::vector<std::uint8_t> PngMarkText()
{
    const std::string text = std::string(Keyword) + std::string(ResultMark());
    return {text.begin(), text.end()};
}

bool PngMadeByMixer(const std::string&, std::span<const std::uint8_t> head)
{
    if (!IsPngHead(head))
        return false;
    std::size_t at = SignatureBytes;
    while (head.size() - at >= ChunkHead) {
        const std::uint64_t length = BigEndian(head.subspan(at, 4));
        const std::string_view type(reinterpret_cast<const char*>(head.data() + at + 4), 4);
        if (type == "IDAT" || length > head.size() - at - ChunkHead)
            return false;
        const std::string_view data(reinterpret_cast<const char*>(head.data() + at + ChunkHead),
                                    length);
        if (type == "tEXt" && data.starts_with(Keyword))
            return IsResultMark(data.substr(Keyword.size()));
        at += ChunkHead + length + ChunkTail;
        if (at > head.size())
            return false;
    }
    return false;
}

} // namespace orva
