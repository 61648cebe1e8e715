#include "core/mix/StreamedMix.h"

#include "core/mix/BandWorker.h"
#include "core/picture/BandMemory.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace orva {
namespace {

// About this many output bytes per band: enough that the system calls cost
// little per byte, few enough that the band buffers stay in the processor's
// second-level cache and cost few page faults to set up, which is much of
// what a small picture's mix spends.
constexpr std::size_t BandBytes = 256 << 10;

// From about this size on a result is written on a thread of its own while
// the next band is read and mixed; below it, starting the thread and handing
// it the bands costs more than the overlap gains.
constexpr std::size_t WrittenAsideBytes = 8 << 20;

// Bytes of a result row in the band: 3 × width, padded to four bytes as a
// BMP row is, the padding zero.
std::size_t bandStride(int width)
{
    return (3 * std::size_t(width) + 3) & ~std::size_t{3};
}

ResultSize viewsSize(const RowSource& left, const RowSource& right, const TStereoShift& shift)
{
    return StereoSize(std::min(left.Width(), right.Width()),
                      std::min(left.Height(), right.Height()), shift);
}

} // namespace

ResultSize StreamedMixSize(const RowSource& left, const RowSource& right,
                           const MixSettings& settings)
{
    return viewsSize(left, right, SplitShift(settings.depth, settings.upDown));
}

void MixStreamed(RowSource& left, RowSource& right, const TStereoShift& shift,
                 const Composer& composer, RowSink& sink)
{
    const ResultSize views = viewsSize(left, right, shift);
    const auto viewWidth = static_cast<int>(views.width);
    const auto width = static_cast<int>(composer.ResultWidth(views.width));
    const auto height = static_cast<int>(views.height);

    // Result row r samples the left picture's row r + MarginY − LeftY and the
    // right one's row r + MarginY + RightY, counted from the top; going up
    // or down, both sources are read straight through from there.
    const bool showsEachRow = sink.ShowsEachRow();
    const bool bottomUp = sink.StoresBottomUp() && left.ReadsBottomUp() && right.ReadsBottomUp();
    const int firstResultRow = bottomUp ? height - 1 : 0;
    const std::size_t stride = bandStride(width);
    const int bandRows =
        showsEachRow ? 1 : static_cast<int>(std::clamp<std::size_t>(BandBytes / stride, 1, height));
    left.Start(firstResultRow + shift.MarginY - shift.LeftY, bottomUp, bandRows);
    right.Start(firstResultRow + shift.MarginY + shift.RightY, bottomUp, bandRows);
    const std::size_t leftColumn = 3 * std::size_t(shift.MarginX - shift.LeftX);
    const std::size_t rightColumn = 3 * std::size_t(shift.MarginX + shift.RightX);

    std::vector<const std::uint8_t*> leftRows(bandRows), rightRows(bandRows);
    // The band given to the composer, top down whichever way the views are read.
    std::vector<const std::uint8_t*> leftDown(bandRows), rightDown(bandRows);
    std::vector<std::uint8_t*> outDown(bandRows);
    // A result written aside takes two bands, one mixed while the other is
    // written; the padding stays zero. Declared before the workers, which
    // finish their jobs on them before they go.
    const bool writtenAside = !showsEachRow && std::size_t(height) * stride >= WrittenAsideBytes;
    const std::size_t bandBytes = stride * std::size_t(bandRows);
    const std::array<BandMemory, 2> bands{showsEachRow ? BandMemory() : BandMemory(bandBytes),
                                          writtenAside ? BandMemory(bandBytes) : BandMemory()};
    std::optional<BandWorker> leftReader;
    if (left.Decodes() || right.Decodes())
        leftReader.emplace();
    std::optional<BandWorker> writer;
    if (writtenAside)
        writer.emplace();

    sink.Begin(width, height);
    for (int done = 0, index = 0; done < height; done += bandRows, ++index) {
        if (showsEachRow && sink.StopRequested())
            return;
        const int count = std::min(bandRows, height - done);
        const std::span<const std::uint8_t*> leftBand(leftRows.data(), count);
        const std::span<const std::uint8_t*> rightBand(rightRows.data(), count);
        if (leftReader)
            leftReader->Start([&left, leftBand] { left.ReadRows(leftBand); });
        else
            left.ReadRows(leftBand);
        right.ReadRows(rightBand);
        if (leftReader)
            leftReader->Wait();
        // The band goes to the sink in the order the file stores its rows.
        const bool reversed = bottomUp != sink.StoresBottomUp();
        const int top = bottomUp ? height - done - count : done;
        std::uint8_t* const band =
            showsEachRow ? sink.RowPlace(top) : bands[writtenAside ? index % 2 : 0].data();
        for (int down = 0; down < count; ++down) {
            const int read = bottomUp ? count - 1 - down : down;
            leftDown[down] = leftRows[read] + leftColumn;
            rightDown[down] = rightRows[read] + rightColumn;
            outDown[down] = band + stride * std::size_t(reversed ? count - 1 - read : read);
        }
        composer.ComposeBand({.top = top,
                              .viewWidth = viewWidth,
                              .left = {leftDown.data(), std::size_t(count)},
                              .right = {rightDown.data(), std::size_t(count)},
                              .out = {outDown.data(), std::size_t(count)}});
        if (!writer) {
            sink.WriteRows(top, count, band, stride);
            continue;
        }
        writer->Wait();
        writer->Start(
            [&sink, top, count, band, stride] { sink.WriteRows(top, count, band, stride); });
    }
    if (writer)
        writer->Wait();
    sink.Finish();
}

} // namespace orva
