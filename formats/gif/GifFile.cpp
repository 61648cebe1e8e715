#include "formats/gif/GifFile.h"

#include "formats/mark/ResultMark.h"

#include <string_view>

namespace orva {
namespace {

constexpr std::size_t TableColours = 256;
constexpr std::uint8_t ExtensionIntroducer = 0x21;
constexpr std::uint8_t CommentLabel = 0xFE;
constexpr std::size_t ScreenEnd = 13; // the header and the logical screen descriptor
constexpr std::uint8_t HasGlobalTable = 0x80;

void putLittleEndian16(std::vector<std::uint8_t>& bytes, int value)
{
    bytes.push_back(static_cast<std::uint8_t>(value));
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

} // namespace

std::vector<std::uint8_t> GifStart(int width, int height, std::span<const PaletteColour> palette)
{
    std::vector<std::uint8_t> bytes{'G', 'I', 'F', '8', '9', 'a'};
    putLittleEndian16(bytes, width);
    putLittleEndian16(bytes, height);
    // A global colour table of 2^(7 + 1) entries, 8 bits a primary.
    bytes.insert(bytes.end(), {0xF7, 0, 0}); // background colour 0, square pixels
    for (std::size_t i = 0; i < TableColours; ++i) {
        const PaletteColour colour = i < palette.size() ? palette[i] : PaletteColour{};
        bytes.insert(bytes.end(), {colour[2], colour[1], colour[0]}); // red, green, blue
    }
    const char application[] = "NETSCAPE2.0";
    bytes.insert(bytes.end(), {0x21, 0xFF, 11});
    bytes.insert(bytes.end(), application, application + 11);
    bytes.insert(bytes.end(), {3, 1}); // the looping sub-block
    putLittleEndian16(bytes, 0);       // loop for ever
    bytes.push_back(0);
    const std::string_view mark = ResultMark(); // one sub-block: shorter than 256 bytes
    bytes.insert(bytes.end(),
                 {ExtensionIntroducer, CommentLabel, static_cast<std::uint8_t>(mark.size())});
    bytes.insert(bytes.end(), mark.begin(), mark.end());
    bytes.push_back(0);
    return bytes;
}

bool GifMadeByMixer(const std::string&, std::span<const std::uint8_t> head)
{
    if (head.size() < ScreenEnd ||
        std::string_view(reinterpret_cast<const char*>(head.data()), 6) != "GIF89a")
        return false;
    std::size_t at = ScreenEnd;
    if (head[10] & HasGlobalTable)
        at += 3 * (std::size_t{2} << (head[10] & 7));
    // The extensions before the first picture, each a label and sub-blocks.
    while (at + 2 <= head.size() && head[at] == ExtensionIntroducer) {
        const bool comment = head[at + 1] == CommentLabel;
        std::string text;
        at += 2;
        while (at < head.size() && head[at] != 0) {
            const std::size_t length = head[at];
            if (length >= head.size() - at)
                return false;
            text.append(reinterpret_cast<const char*>(head.data() + at + 1), length);
            at += 1 + length;
        }
        if (comment)
            return IsResultMark(text);
        ++at;
    }
    return false;
}

std::vector<std::uint8_t> GifFrameStart(int width, int height, int delay)
{
    // Disposal method 1 (leave the frame in place), no transparent colour.
    std::vector<std::uint8_t> bytes{0x21, 0xF9, 4, 1 << 2};
    putLittleEndian16(bytes, delay);
    bytes.insert(bytes.end(), {0, 0});
    bytes.push_back(0x2C); // image descriptor at 0, 0
    putLittleEndian16(bytes, 0);
    putLittleEndian16(bytes, 0);
    putLittleEndian16(bytes, width);
    putLittleEndian16(bytes, height);
    bytes.push_back(0); // not interlaced, no local colour table
    return bytes;
}

} // namespace orva
