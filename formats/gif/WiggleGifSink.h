#pragma once

#include "core/files/SafeFileWriter.h"
#include "core/picture/Bitmap24.h"
#include "core/picture/RowSink.h"

namespace orva {

// Takes rows that hold the left view's row then the right view's, side by
// side (an odd last column left out), and writes a wiggle: an animated GIF
// that shows the left view, then the right, WiggleFrameTime each, for ever.
// Both frames share one palette chosen from both views, so that what stands
// still in them keeps its colours. The palette needs every row, so the views
// are held whole until the last one is in. Throws FileError for views over a
// GIF's 65535 pixels a side, before any row; WriteError.
class WiggleGifSink final : public RowSink {
public:
    explicit WiggleGifSink(SafeFileWriter& file) : file_(file) {}

    // width: both views' rows, side by side; height: a view's.
    void Begin(int width, int height) override;
    void WriteRows(int top, int count, const std::uint8_t* band, std::size_t stride) override;
    void Finish() override;

private:
    SafeFileWriter& file_;
    TBitmap24 views_;
    int viewWidth_ = 0;
};

// How long each view is shown, in hundredths of a second.
inline constexpr int WiggleFrameTime = 15;

} // namespace orva
