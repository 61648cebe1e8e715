// What the aligner module's entry points answer when the aligner fails: its
// own refusals word for word, and a failure inside OpenCV as what could not
// be done, never OpenCV's text.
#include "align/AlignModuleEntry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace orva {
namespace {

constexpr int Width = 64, Height = 48;

class AlignModule : public testing::Test {
protected:
    // Rows shorter than a row of pixels: OpenCV refuses such a picture with
    // an assertion of its own.
    ViewCopy brokenView() const { return {{grey.data(), Width, Height, Width}, {Width, Height}}; }
    ViewCopy flatView() const { return {{grey.data(), Width, Height, 3 * Width}, {Width, Height}}; }

    const AlignModuleFunctions& module = *orva_align_module();
    std::vector<std::uint8_t> grey = std::vector<std::uint8_t>(3 * Width * Height, 128);
    AlignmentEstimate estimate;
    std::string error;
};

TEST_F(AlignModule, FailuresInsideOpenCvAreWorded)
{
    EXPECT_FALSE(module.estimate(flatView(), brokenView(), Convergence::Far, estimate, error));
    EXPECT_EQ(error, "cannot align: the views could not be matched");
}

TEST_F(AlignModule, RefusalsPassAsTheAlignerWordsThem)
{
    EXPECT_FALSE(module.estimate(flatView(), flatView(), Convergence::Far, estimate, error));
    EXPECT_EQ(error, "cannot align: no detail of one view is found in the other");
}

} // namespace
} // namespace orva
