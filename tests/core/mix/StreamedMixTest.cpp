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
#include <thread>
#include <vector>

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

// A sink that shows each row: it holds the picture, and records where and on
// which thread each band came, and stops once it has stopAfter rows.
class ShownRowsSink final : public RowSink {
public:
    explicit ShownRowsSink(int stopAfter) : stopAfter_(stopAfter) {}

    bool ShowsEachRow() const override { return true; }
    bool StopRequested() override { return int(bands.size()) == stopAfter_; }
    std::uint8_t* RowPlace(int row) override { return picture.Row(row); }
    void Begin(int width, int height) override { picture.Resize(width, height); }
    void WriteRows(int top, int count, const std::uint8_t* band, std::size_t) override
    {
        bands.push_back({top, count, band == picture.Row(top), std::this_thread::get_id()});
    }
    void Finish() override { finished = true; }

    struct Band {
        int top, count;
        bool inPlace;
        std::thread::id thread;
    };
    TBitmap24 picture;
    std::vector<Band> bands;
    bool finished = false;

private:
    int stopAfter_;
};

TEST(MixStreamed, ASinkThatShowsEachRowGetsThemOneByOneInPlaceOnTheMixingThread)
{
    // 9 MB of result, which another sink would have written on a thread of its own.
    const int width = 1500, height = 2000;
    for (const int stopAfter : {-1, 700}) {
        PictureRows left(CoordinatePicture(width, height, 1));
        PictureRows right(CoordinatePicture(width, height, 2));
        ShownRowsSink sink(stopAfter);
        MixStreamed(left, right, TStereoShift{}, SideBySideForTest(), sink);
        const int rows = stopAfter < 0 ? height : stopAfter;
        ASSERT_EQ(int(sink.bands.size()), rows) << "stopped after " << stopAfter;
        for (int r = 0; r < rows; ++r) {
            ASSERT_EQ(sink.bands[r].top, r);
            ASSERT_EQ(sink.bands[r].count, 1);
            ASSERT_TRUE(sink.bands[r].inPlace) << r;
            ASSERT_EQ(sink.bands[r].thread, std::this_thread::get_id()) << r;
        }
        EXPECT_EQ(sink.finished, stopAfter < 0) << "a stopped mix is not finished";
        EXPECT_EQ(PixelAt(sink.picture, width + 3, rows - 1),
                  (Bgr{3, static_cast<std::uint8_t>(rows - 1), 2}));
    }
}

} // namespace
} // namespace orva
