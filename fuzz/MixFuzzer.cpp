// A whole mix from fuzzed input: two source pictures, a previous result, and
// every setting across the whole range of its type, changing from row to row.
// The result is saved and read back, and must come back unchanged.
#include "core/bmp/BmpFileBound.h"
#include "core/bmp/BmpReader.h"
#include "core/bmp/BmpWriter.h"
#include "core/files/FileBytes.h"
#include "core/mix/MixMethods.h"
#include "core/mix/MixStereo.h"
#include "core/mix/StereoShift.h"
#include "core/picture/Bitmap24.h"
#include "tests/support/TestPictures.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

using namespace orva;

constexpr int LargestSide = 48;

// Pixels come from the input while it lasts; the rest repeat a fuzzed byte.
TBitmap24 fuzzedPicture(FuzzedDataProvider& in)
{
    const int width = in.ConsumeIntegralInRange(0, LargestSide);
    const int height = in.ConsumeIntegralInRange(0, LargestSide);
    const auto fill = in.ConsumeIntegral<std::uint8_t>();
    TBitmap24 picture(width, height);
    for (int r = 0; r < height && width > 0; ++r) {
        std::uint8_t* row = picture.Row(r);
        const std::size_t given = in.ConsumeData(row, static_cast<std::size_t>(width) * 3);
        std::fill(row + given, row + width * 3, fill);
    }
    return picture;
}

// Settings are read once at the start; mode and offsets are asked for every
// row and may change between rows, as the window's controls can.
class FuzzedHost : public MixHost {
public:
    explicit FuzzedHost(FuzzedDataProvider& in)
        : in_(in), gamma_(in.ConsumeIntegral<int>()), depth_(shift(in)), upDown_(shift(in)),
          rowsBeforeStop_(in.ConsumeIntegral<std::uint8_t>())
    {
    }

    int GammaPosition() override { return gamma_; }
    int Depth() override { return depth_; }
    int UpDown() override { return upDown_; }
    TMixMode Mode() override
    {
        return MixMethods()[in_.ConsumeIntegralInRange<std::size_t>(0, MixMethods().size() - 1)]
            .mode;
    }
    ChannelOffsets Offsets() override
    {
        return {in_.ConsumeIntegral<int>(), in_.ConsumeIntegral<int>(), in_.ConsumeIntegral<int>()};
    }
    void ResultSized(int width, int height) override
    {
        sizedWidth = width;
        sizedHeight = height;
    }
    void RefreshResultView(int, int) override {}
    void SetGaugeProgress(int) override {}
    void ProcessEvents() override {}
    bool StopRequested() override { return rowsBeforeStop_-- == 0; }

    int sizedWidth = -1;
    int sizedHeight = -1;

private:
    // Most values of the whole range leave nothing to mix, so half of the
    // shifts are drawn from the few that fit the pictures.
    static int shift(FuzzedDataProvider& in)
    {
        return in.ConsumeBool() ? in.ConsumeIntegralInRange(-2 * LargestSide, 2 * LargestSide)
                                : in.ConsumeIntegral<int>();
    }

    FuzzedDataProvider& in_;
    int gamma_;
    int depth_;
    int upDown_;
    unsigned rowsBeforeStop_;
};

void check(bool condition)
{
    if (!condition)
        std::abort();
}

// Where results are saved, in a folder removed when the run ends.
const std::string& savePath()
{
    static const testing_support::ScratchDirectory folder;
    static const std::string path = (folder / "result.bmp").string();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    const TBitmap24 left = fuzzedPicture(in);
    const TBitmap24 right = fuzzedPicture(in);
    TBitmap24 result = fuzzedPicture(in);
    const TBitmap24 previous = result;
    FuzzedHost host(in);
    const ResultSize expected =
        StereoSize(std::min(left.Width(), right.Width()), std::min(left.Height(), right.Height()),
                   SplitShift(host.Depth(), host.UpDown()));

    const ResultSize mixed = MixStereo(left, right, result, host);

    check(mixed.width == expected.width && mixed.height == expected.height);
    if (expected.empty()) {
        check(result == previous && host.sizedWidth == -1);
        return 0;
    }
    check(result.Width() == expected.width && result.Height() == expected.height);
    check(host.sizedWidth == result.Width() && host.sizedHeight == result.Height());

    WriteBmpFile(result, savePath());
    const DecodedBmp saved = DecodeBmp(ReadFileBytes(savePath(), BmpFileBound));
    check(saved.width == result.Width() && saved.height == result.Height());
    for (int r = 0; r < result.Height(); ++r)
        check(std::equal(result.Row(r), result.Row(r) + 3 * result.Width(),
                         saved.pixels.begin() + 3 * static_cast<std::ptrdiff_t>(r) * saved.width));
    return 0;
}
