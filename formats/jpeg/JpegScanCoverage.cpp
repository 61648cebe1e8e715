#include "formats/jpeg/JpegScanCoverage.h"

#include "formats/jpeg/JpegSegments.h"

#include <algorithm>

namespace orva {
namespace {

constexpr int Coefficients = 64;
// An end-of-band run, the most blocks one Huffman code can pass over in a
// scan of AC coefficients.
constexpr std::uint64_t LongestBandRun = 32767;

} // namespace

JpegScanCoverage::JpegScanCoverage(const JpegFrame& frame, std::uint8_t frameMarker)
    : progressive_(IsProgressiveFrame(frameMarker)),
      arithmetic_(IsArithmeticCodedFrame(frameMarker))
{
    for (const JpegComponent& component : frame.components) {
        Component followed{component, {}};
        followed.lastShift.fill(-1);
        components_.push_back(followed);
    }
}

void JpegScanCoverage::Add(std::span<const std::uint8_t> header, std::uint64_t dataBytes)
{
    if (header.empty() || header.size() < 1 + 2 * std::size_t{header[0]} + 3)
        return;
    const std::size_t count = header[0];
    const std::span<const std::uint8_t> band = header.subspan(1 + 2 * count, 3);
    int first = band[0], last = band[1], shift = band[2] & 15;
    if (!progressive_)
        first = 0, last = Coefficients - 1, shift = 0;
    if (first > last || last >= Coefficients)
        return;
    // Every block's DC coefficient takes a Huffman code or a refining bit
    // of at least one bit; its AC coefficients at least a code per band run.
    std::uint64_t leastBits = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const auto followed = std::ranges::find_if(
            components_, [&](const Component& c) { return c.component.id == header[1 + 2 * i]; });
        if (followed == components_.end())
            continue;
        std::fill(followed->lastShift.begin() + first, followed->lastShift.begin() + last + 1,
                  shift);
        const std::uint64_t blocks = followed->component.blocks;
        leastBits += first == 0 ? blocks : (blocks + LongestBandRun - 1) / LongestBandRun;
    }
    if (!arithmetic_ && dataBytes < (leastBits + 7) / 8)
        cutShort_ = true;
}

bool JpegScanCoverage::Complete() const
{
    return !cutShort_ && std::ranges::all_of(components_, [](const Component& c) {
        return std::ranges::all_of(c.lastShift, [](int shift) { return shift == 0; });
    });
}

} // namespace orva
