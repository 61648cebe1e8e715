#include "core/mix/MixStereo.h"

#include "core/mix/Composer.h"
#include "core/mix/GammaTable.h"
#include "core/mix/RowMixer.h"
#include "core/mix/StreamedMix.h"
#include "core/picture/PictureRows.h"
#include "core/picture/RowSink.h"

#include <algorithm>

namespace orva {
namespace {

// Mixes each row by the mode and channel offsets the host has for it.
class LiveSettingsComposer final : public RowComposer {
public:
    LiveSettingsComposer(int gammaPosition, MixHost& host)
        : mixer_(BuildGammaTable(gammaPosition)), host_(host)
    {
    }

    std::int64_t ResultWidth(std::int64_t viewWidth) const override { return viewWidth; }

    void ComposeRow(const std::uint8_t* left, const std::uint8_t* right, std::uint8_t* out,
                    int viewWidth) const override
    {
        // The window mixes for red/cyan glasses alone.
        mixer_.SetMode(host_.Mode(), Glasses::RedCyan, host_.Offsets());
        mixer_.MixRow(left, right, out, viewWidth);
    }

private:
    mutable RowMixer mixer_;
    MixHost& host_;
};

// Has the rows made in the result picture as they come, and after each one
// refreshes the view every refreshStep rows, sets the gauge every tenth row
// (counting rows as the pictures do, from firstRow) and lets the events run.
class ShownResultSink final : public RowSink {
public:
    ShownResultSink(TBitmap24& result, MixHost& host, int firstRow, int refreshStep)
        : result_(result), host_(host), firstRow_(firstRow), refreshStep_(refreshStep)
    {
    }

    bool ShowsEachRow() const override { return true; }
    bool StopRequested() override { return host_.StopRequested(); }

    void Begin(int width, int height) override
    {
        result_.Resize(width, height);
        host_.ResultSized(width, height);
    }

    std::uint8_t* RowPlace(int row) override { return result_.Row(row); }

    // The row is in its place already.
    void WriteRows(int top, int count, const std::uint8_t*, std::size_t) override
    {
        const int mixedRows = top + count;
        const int row = firstRow_ + mixedRows - 1;
        if (row % refreshStep_ == 0)
            refresh(mixedRows);
        if (row % 10 == 0)
            host_.SetGaugeProgress(row);
        host_.ProcessEvents();
    }

    void Finish() override { refresh(result_.Height()); }

private:
    void refresh(int mixedRows)
    {
        host_.RefreshResultView(refreshedRows_, mixedRows);
        refreshedRows_ = mixedRows;
    }

    TBitmap24& result_;
    MixHost& host_;
    const int firstRow_;
    const int refreshStep_;
    int refreshedRows_ = 0;
};

} // namespace

ResultSize MixStereo(const TBitmap24& left, const TBitmap24& right, TBitmap24& result,
                     MixHost& host)
{
    const int gammaPosition = host.GammaPosition();
    const int depth = host.Depth();
    const int upDown = host.UpDown();
    const TStereoShift shift = SplitShift(depth, upDown);
    const int commonHeight = std::min(left.Height(), right.Height());
    const ResultSize size = StereoSize(std::min(left.Width(), right.Width()), commonHeight, shift);
    if (size.empty())
        return size;
    PictureRows leftRows = PictureRows::Borrowing(left);
    PictureRows rightRows = PictureRows::Borrowing(right);
    const LiveSettingsComposer composer(gammaPosition, host);
    ShownResultSink sink(result, host, shift.MarginY, std::max(commonHeight / 25, 1));
    MixStreamed(leftRows, rightRows, shift, composer, sink);
    return size;
}

} // namespace orva
