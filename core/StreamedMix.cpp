#include "StreamedMix.h"

#include "BmpWriter.h"
#include "GammaTable.h"
#include "RowMixer.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <exception>
#include <semaphore>
#include <thread>
#include <vector>

namespace orva {
namespace {

// About this many output bytes per band: large enough that each read and
// write call moves plenty, small enough that a band stays in cache between
// being mixed and being written.
constexpr std::size_t BandBytes = 1 << 20;
// Bands in flight between the mixing thread and the writing one.
constexpr int Slots = 3;

struct Band {
    std::vector<std::uint8_t> left, right, out;
    int rows = 0;
};

} // namespace

ResultSize StreamedMixSize(const BmpRowStream& left, const BmpRowStream& right,
                           const MixSettings& settings)
{
    return StereoSize(std::min(left.Width(), right.Width()), std::min(left.Height(), right.Height()),
                      SplitShift(settings.depth, settings.upDown));
}

void MixStreamed(BmpRowStream& left, BmpRowStream& right, const MixSettings& settings,
                 SafeFileWriter& output)
{
    const TStereoShift shift = SplitShift(settings.depth, settings.upDown);
    const ResultSize size = StreamedMixSize(left, right, settings);
    const auto width = static_cast<int>(size.width);
    const auto height = static_cast<int>(size.height);
    const int imgHeight = std::min(left.Height(), right.Height());

    RowMixer mixer(BuildGammaTable(settings.gamma));
    mixer.SetMode(settings.mode, settings.offsets);

    // The file stores the result's bottom row first. The source rows that row
    // samples are the bottom rows of the common top-left area moved by the
    // vertical offsets, and going up the result goes up both sources in step,
    // so each source is read straight through from there.
    left.SeekRow(left.Height() - imgHeight + shift.MarginY + shift.LeftY);
    right.SeekRow(right.Height() - imgHeight + shift.MarginY - shift.RightY);
    const std::size_t leftColumn = 3 * std::size_t(shift.MarginX - shift.LeftX);
    const std::size_t rightColumn = 3 * std::size_t(shift.MarginX + shift.RightX);

    const std::size_t outStride = BmpRowStride(width);
    const int bandRows = static_cast<int>(std::clamp<std::size_t>(BandBytes / outStride, 1, height));
    const int bandCount = (height + bandRows - 1) / bandRows;
    std::array<Band, Slots> bands;
    for (Band& band : bands) {
        band.left.resize(left.RowStride() * bandRows);
        band.right.resize(right.RowStride() * bandRows);
        band.out.resize(outStride * bandRows); // padding stays zero
    }

    output.Write(BmpHeader(width, height));
    Band& band = bands[0];
    for (int b = 0; b < bandCount; ++b) {
        band.rows = std::min(bandRows, height - b * bandRows);
        left.ReadRows(band.left.data(), band.rows);
        right.ReadRows(band.right.data(), band.rows);
        for (int r = 0; r < band.rows; ++r)
            mixer.MixRow(band.left.data() + r * left.RowStride() + leftColumn,
                         band.right.data() + r * right.RowStride() + rightColumn,
                         band.out.data() + r * outStride, width);
        output.Write({band.out.data(), outStride * band.rows});
    }
}

} // namespace orva
