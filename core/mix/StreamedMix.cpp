#include "core/mix/StreamedMix.h"

#include "core/bmp/BmpWriter.h"
#include "core/mix/GammaTable.h"
#include "core/mix/RowMixer.h"

#include <algorithm>
#include <vector>

namespace orva {
namespace {

// About this many output bytes per band: enough that the system calls cost
// little per byte, few enough that the three band buffers stay in the
// processor's second-level cache and cost few page faults to set up, which
// is much of what a small picture's mix spends.
constexpr std::size_t BandBytes = 256 << 10;

} // namespace

ResultSize StreamedMixSize(const BmpRowStream& left, const BmpRowStream& right,
                           const MixSettings& settings)
{
    return StereoSize(std::min(left.Width(), right.Width()),
                      std::min(left.Height(), right.Height()),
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
    const int bandRows =
        static_cast<int>(std::clamp<std::size_t>(BandBytes / outStride, 1, height));
    std::vector<std::uint8_t> leftBand(left.RowStride() * bandRows);
    std::vector<std::uint8_t> rightBand(right.RowStride() * bandRows);
    std::vector<std::uint8_t> outBand(outStride * bandRows); // padding stays zero

    output.Write(BmpHeader(width, height));
    for (int done = 0; done < height; done += bandRows) {
        const int rows = std::min(bandRows, height - done);
        left.ReadRows(leftBand.data(), rows);
        right.ReadRows(rightBand.data(), rows);
        for (int r = 0; r < rows; ++r)
            mixer.MixRow(leftBand.data() + r * left.RowStride() + leftColumn,
                         rightBand.data() + r * right.RowStride() + rightColumn,
                         outBand.data() + r * outStride, width);
        output.Write({outBand.data(), outStride * rows});
    }
}

} // namespace orva
