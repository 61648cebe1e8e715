// The streamed mix leaves the result's layout to its composer: a composer that
// puts the views side by side gets a result twice as wide, band after band,
// whichever way the sink stores its rows.
#include "core/mix/StreamedMix.h"
#include "core/mix/Composer.h"
#include "core/picture/PictureRows.h"
#include "tests/support/TestPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace orva {
namespace {

using testing_support::Bgr;
using testing_support::CoordinatePicture;
using testing_support::PixelAt;

class SideBySideForTest final : public RowComposer {
public:
    std::int64_t ResultWidth(std::int64_t viewWidth) const override { return 2 * viewWidth; }
    void ComposeRow(const std::uint8_t* left, const std::uint8_t* right, std::uint8_t* out,
                    int viewWidth) const override
    {
        std::memcpy(out, left, 3 * std::size_t(viewWidth));
        std::memcpy(out + 3 * std::size_t(viewWidth), right, 3 * std::size_t(viewWidth));
    }
};

class PictureSink final : public RowSink {
public:
    explicit PictureSink(bool bottomUp) : bottomUp_(bottomUp) {}

    bool StoresBottomUp() const override { return bottomUp_; }
    void Begin(int width, int height) override { picture.Resize(width, height); }
    void WriteRows(int top, int count, const std::uint8_t* band, std::size_t stride) override
    {
        for (int i = 0; i < count; ++i)
            std::memcpy(picture.Row(bottomUp_ ? top + count - 1 - i : top + i),
                        band + stride * std::size_t(i), 3 * std::size_t(picture.Width()));
    }
    void Finish() override {}

    TBitmap24 picture;

private:
    bool bottomUp_;
};

TEST(MixStreamed, LaysTheResultOutAsItsComposerSays)
{
    // 1000 rows of 2 × 120 pixels are several bands.
    const int width = 120, height = 1000;
    for (const bool bottomUp : {false, true}) {
        PictureRows left(CoordinatePicture(width, height, 1));
        PictureRows right(CoordinatePicture(width + 7, height + 3, 2));
        PictureSink sink(bottomUp);
        MixStreamed(left, right, TStereoShift{}, SideBySideForTest(), sink);
        ASSERT_EQ(sink.picture.Width(), 2 * width);
        ASSERT_EQ(sink.picture.Height(), height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < 2 * width; ++x) {
                const Bgr expected{static_cast<std::uint8_t>(x % width),
                                   static_cast<std::uint8_t>(y),
                                   static_cast<std::uint8_t>(x < width ? 1 : 2)};
                ASSERT_EQ(PixelAt(sink.picture, x, y), expected)
                    << x << "," << y << (bottomUp ? " bottom-up" : " top-down");
            }
    }
}

} // namespace
} // namespace orva
