#include "formats/jpeg/JpegMark.h"

#include "formats/jpeg/JpegSegments.h"
#include "formats/mark/ResultMark.h"

#include <algorithm>
#include <string_view>

namespace orva {
namespace {

constexpr std::uint8_t App1 = 0xE1;
// The signature of an XMP segment, its terminating zero included.
constexpr std::string_view XmpSignature{"http://ns.adobe.com/xap/1.0/", 29};
constexpr std::string_view CreatorTool = "xmp:CreatorTool=\"";

std::string_view textOf(std::span<const std::uint8_t> bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

} // namespace

std::vector<std::uint8_t> JpegMarkPayload()
{
    const std::string packet =
        std::string(XmpSignature) +
        "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>"
        "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">"
        "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
        "<rdf:Description rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" " +
        std::string(CreatorTool) + std::string(ResultMark()) +
        "\"/></rdf:RDF></x:xmpmeta><?xpacket end=\"r\"?>";
    return {packet.begin(), packet.end()};
}

bool JpegMadeByMixer(const std::string&, std::span<const std::uint8_t> head)
{
    return std::ranges::any_of(JpegHeaderSegments(head), [](const JpegSegment& segment) {
        const std::string_view payload = textOf(segment.payload);
        if (segment.marker != App1 || !payload.starts_with(XmpSignature))
            return false;
        const std::size_t start = payload.find(CreatorTool);
        if (start == std::string_view::npos)
            return false;
        const std::string_view tool = payload.substr(start + CreatorTool.size());
        return IsResultMark(tool.substr(0, tool.find('"')));
    });
}

} // namespace orva
