#include "core/mix/MixStereo.h"

#include "core/mix/GammaTable.h"
#include "core/mix/RowMixer.h"
#include "core/mix/StereoShift.h"

#include <algorithm>
#include <cstdint>

namespace orva {
namespace {

// How many of a row's count samples, starting at column first of row row,
// lie inside the picture.
std::int64_t readableRun(const TBitmap24& picture, std::int64_t row, std::int64_t first,
                         std::int64_t count)
{
    if (row < 0 || row >= picture.Height() || first < 0)
        return 0;
    return std::clamp<std::int64_t>(picture.Width() - first, 0, count);
}

} // namespace

void MixStereo(const TBitmap24& left, const TBitmap24& right, TBitmap24& result, int imgWidth,
               int imgHeight, MixHost& host)
{
    const int gammaPosition = host.GammaPosition();
    const int depth = host.Depth();
    const int upDown = host.UpDown();

    RowMixer mixer(BuildGammaTable(gammaPosition));
    host.SetGaugeColourBlue();
    const int refreshStep = std::max(imgHeight / 25, 1);
    const TStereoShift shift = SplitShift(depth, upDown);
    const ResultSize size = StereoSize(imgWidth, imgHeight, shift);
    if (size.empty()) {
        host.ResultEmpty(size.width, size.height);
        return;
    }
    const auto width = static_cast<int>(size.width);
    const auto height = static_cast<int>(size.height);
    host.StoreResultSize(width, height);
    result.Resize(width, height);
    host.SizeResultView();
    host.ShowResultImage();

    const std::int64_t firstX = shift.MarginX;
    int refreshedRows = 0;
    const auto refresh = [&](int mixedRows) {
        host.RefreshResultView(refreshedRows, mixedRows);
        refreshedRows = mixedRows;
    };
    for (std::int64_t y = shift.MarginY; y < std::int64_t{imgHeight} - shift.MarginY; ++y) {
        if (host.StopRequested())
            return;
        // The window mixes for red/cyan glasses alone.
        mixer.SetMode(host.Mode(), Glasses::RedCyan, host.Offsets());
        const std::int64_t leftRow = y - shift.LeftY;
        const std::int64_t rightRow = y + shift.RightY;
        const auto resultRow = static_cast<int>(y - shift.MarginY);
        const std::int64_t readable =
            std::min({readableRun(left, leftRow, firstX - shift.LeftX, width),
                      readableRun(right, rightRow, firstX + shift.RightX, width)});
        if (readable > 0)
            mixer.MixRow(left.RowUnchecked(static_cast<int>(leftRow)) + 3 * (firstX - shift.LeftX),
                         right.RowUnchecked(static_cast<int>(rightRow)) +
                             3 * (firstX + shift.RightX),
                         result.RowUnchecked(resultRow), static_cast<int>(readable));
        if (readable < width)
            return; // a sample outside its picture ends the mix silently
        if (y % refreshStep == 0)
            refresh(resultRow + 1);
        if (y % 10 == 0)
            host.SetGaugeProgress(static_cast<int>(y));
        host.ProcessEvents();
    }
    refresh(height);
}

} // namespace orva
