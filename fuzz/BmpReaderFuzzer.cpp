// Any bytes given to the reader give a picture or a LoadError; anything else
// (a crash, a sanitizer report, another exception, a hang) is a finding. The
// header check used by streaming readers must agree with the full decode.
#include "core/bmp/BmpReader.h"
#include "core/files/LoadError.h"

#include <cstdint>
#include <cstdlib>
#include <optional>

namespace {

using namespace orva;

// A few RLE bytes may claim up to 64 megapixels, which the reader accepts by
// design. Filling that much memory run after run slowed the fuzzer more than
// fivefold without reaching new code, so larger RLE pictures are only checked
// up to their headers; ordinary tests cover the limits themselves.
constexpr std::uint64_t LargestRlePictureDecoded = std::uint64_t(1) << 16;

void check(bool condition)
{
    if (!condition)
        std::abort();
}

std::optional<BmpLayout> layoutOf(std::span<const std::uint8_t> file)
{
    try {
        return ReadBmpLayout(file);
    } catch (const LoadError&) {
        return std::nullopt;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> file(data, size);
    const std::optional<BmpLayout> layout = layoutOf(file);
    if (layout && layout->rowStride == 0 &&
        std::uint64_t(layout->width) * std::uint64_t(layout->height) > LargestRlePictureDecoded)
        return 0;
    try {
        const DecodedBmp picture = DecodeBmp(file);
        check(layout && picture.width == layout->width && picture.height == layout->height);
        check(picture.width >= 1 && picture.height >= 1);
        check(picture.pixels.size() == std::size_t(picture.width) * picture.height * 3);
    } catch (const LoadError&) {
    }
    return 0;
}
