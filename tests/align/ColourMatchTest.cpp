// --match-colours on real pairs: a known tone shift given to the right view
// is taken out again, measured in CIEDE2000 (simulation/Cielab) between
// patches around the matched details; and the fit on hand-worked values.
#include "align/PairAligner.h"
#include "cli/job/ColourPatches.h"
#include "cli/job/ViewCopies.h"
#include "core/colour/ColourTransfer.h"
#include "core/colour/ToneTableRows.h"
#include "core/picture/PictureRows.h"
#include "formats/PictureFiles.h"
#include "formats/stereo/StereoInput.h"
#include "simulation/Cielab.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace orva {
namespace {

// A tone shift in encoded values, per channel (blue, green, red):
// v ↦ 255 · gain · (v / 255)^gamma.
struct ToneShift {
    std::array<double, 3> gain;
    std::array<double, 3> gamma;
};

TBitmap24 shifted(const TBitmap24& picture, const ToneShift& shift)
{
    TBitmap24 out = picture;
    for (int y = 0; y < out.Height(); ++y) {
        std::uint8_t* row = out.RowUnchecked(y);
        for (int x = 0; x < 3 * out.Width(); ++x) {
            const std::size_t c = std::size_t(x % 3);
            const double v = 255 * shift.gain[c] * std::pow(row[x] / 255.0, shift.gamma[c]);
            row[x] = std::uint8_t(std::clamp(std::lround(v), 0L, 255L));
        }
    }
    return out;
}

// sRGB (IEC 61966-2-1) blue, green, red means to CIELAB against D65.
Lab labOf(const std::array<double, 3>& bgr)
{
    std::array<double, 3> linear{};
    for (std::size_t c = 0; c < 3; ++c) {
        const double v = bgr[2 - c] / 255;
        linear[c] = v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    }
    const Xyz xyz{0.4124 * linear[0] + 0.3576 * linear[1] + 0.1805 * linear[2],
                  0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2],
                  0.0193 * linear[0] + 0.1192 * linear[1] + 0.9505 * linear[2]};
    return XyzToLab(xyz, {0.9505, 1.0, 1.089});
}

double medianDeltaE(const std::vector<PatchPair>& patches)
{
    std::vector<double> differences;
    for (const PatchPair& p : patches)
        differences.push_back(DeltaE2000(labOf(p.left), labOf(p.right)));
    std::nth_element(differences.begin(), differences.begin() + differences.size() / 2,
                     differences.end());
    return differences[differences.size() / 2];
}

ReducedCopy withPicture(const ReducedCopy& copy, TBitmap24 picture)
{
    return {std::move(picture), copy.viewSize};
}

ViewCopy viewCopyOf(const ReducedCopy& copy)
{
    const TBitmap24& p = copy.picture;
    return {{p.RowUnchecked(0), p.Width(), p.Height(), std::size_t(p.Width()) * 3}, copy.viewSize};
}

AlignmentEstimate estimate(const ReducedCopy& left, const ReducedCopy& right)
{
    return EstimateAlignment(viewCopyOf(left), viewCopyOf(right), Convergence::None);
}

// The right copy taken through the transfer fitted to the details it shares
// with the left copy, as --match-colours takes the right view.
ReducedCopy matched(const ReducedCopy& left, const ReducedCopy& right)
{
    const ColourFit fit =
        FitColourTransfer(PatchesAroundDetails(left, right, estimate(left, right).details));
    EXPECT_TRUE(fit.transfer) << fit.problem;
    if (!fit.transfer)
        return right;
    ToneTableRows rows(std::make_unique<PictureRows>(right.picture), *fit.transfer);
    return withPicture(right, ReadWholePicture(rows, "right"));
}

struct RealPair {
    std::string left, right;
};

class ColourMatchOnRealPairs : public testing::TestWithParam<RealPair> {
protected:
    void SetUp() override
    {
        StereoRows views = OpenStereoInput({GetParam().left, GetParam().right});
        left_ = ReadReducedCopy(std::move(views.left), AlignWorkingWidth, GetParam().left);
        right_ = ReadReducedCopy(std::move(views.right), AlignWorkingWidth, GetParam().left);
        details_ = estimate(left_, right_).details;
    }
    ReducedCopy left_, right_;
    std::vector<MatchedDetail> details_;
};

TEST_P(ColourMatchOnRealPairs, TakesAKnownToneShiftOutAgain)
{
    const double unshifted = medianDeltaE(PatchesAroundDetails(left_, right_, details_));
    const ToneShift shifts[] = {
        {{1.0, 1.0, 1.0}, {1.0, 1.0, 1.0}},  {{0.85, 1.0, 1.15}, {1.0, 1.0, 1.0}},
        {{1.0, 1.0, 1.0}, {0.8, 1.0, 1.25}}, {{1.15, 0.9, 0.85}, {1.25, 0.8, 1.1}},
        {{0.9, 0.9, 0.9}, {0.8, 0.8, 0.8}},  {{1.1, 1.1, 1.1}, {1.25, 1.25, 1.25}},
    };
    for (const ToneShift& shift : shifts) {
        const ReducedCopy right = withPicture(right_, shifted(right_.picture, shift));
        const double before = medianDeltaE(PatchesAroundDetails(left_, right, details_));
        const double after =
            medianDeltaE(PatchesAroundDetails(left_, matched(left_, right), details_));
        EXPECT_LE(after, unshifted + 1.0)
            << "gains " << shift.gain[0] << ' ' << shift.gain[1] << ' ' << shift.gain[2]
            << ", gammas " << shift.gamma[0] << ' ' << shift.gamma[1] << ' ' << shift.gamma[2]
            << ": ΔE00 " << unshifted << " unshifted, " << before << " shifted";
    }
}

// The pairs' own views differ a little in colour (frozenpond's right view is
// some 7 % brighter), which matching rightly takes out; once taken out,
// matching again must leave the right view as it is.
TEST_P(ColourMatchOnRealPairs, LeavesAPairWhoseColoursAgreeAsItIs)
{
    // The right view's patches before and after, each at its own detail.
    std::vector<MatchedDetail> inRight;
    for (const MatchedDetail& d : details_)
        inRight.push_back({d.rightX, d.rightY, d.rightX, d.rightY});
    const ReducedCopy agreeing = matched(left_, right_);
    const ReducedCopy again = matched(left_, agreeing);
    EXPECT_LE(medianDeltaE(PatchesAroundDetails(agreeing, again, inRight)), 0.5);
}

INSTANTIATE_TEST_SUITE_P(Pairs, ColourMatchOnRealPairs,
                         testing::Values(RealPair{ORVA_REALPAIRS_DIR "/frozenpond.mpo", ""},
                                         RealPair{ORVA_REALPAIRS_DIR "/sugarshack.mpo", ""},
                                         RealPair{
                                             "/usr/share/doc/opencv-doc/examples/data/aloeL.jpg",
                                             "/usr/share/doc/opencv-doc/examples/data/aloeR.jpg"}));

// Patches whose left means are 255 · gain · (r / 255)^gamma of the right ones.
std::vector<PatchPair> curvePatches(int count, double gain, double gamma)
{
    std::vector<PatchPair> patches;
    for (int i = 0; i < count; ++i) {
        const double r = 10 + 230.0 * i / std::max(1, count - 1);
        const double l = 255 * gain * std::pow(r / 255, gamma);
        patches.push_back({{l, l, l}, {r, r, r}});
    }
    return patches;
}

TEST(ColourTransferFit, FindsTheCurveOfExactPatches)
{
    const ColourFit fit = FitColourTransfer(curvePatches(40, 0.9, 1.1));
    ASSERT_TRUE(fit.transfer) << fit.problem;
    for (const ChannelCurve& c : fit.transfer->channels) {
        EXPECT_NEAR(c.gain, 0.9, 1e-6);
        EXPECT_NEAR(c.gamma, 1.1, 1e-6);
    }
}

TEST(ColourTransferFit, RefusesWhatItCannotTrust)
{
    const struct {
        std::vector<PatchPair> patches;
        const char* problem;
    } cases[] = {
        {curvePatches(20, 1, 1), "too few"},
        {curvePatches(40, 0.4, 1), "more than a gain and gamma"},
        {curvePatches(40, 1, 0.3), "more than a gain and gamma"},
        {std::vector<PatchPair>(40, PatchPair{{250, 250, 250}, {252, 252, 252}}), "too few"},
    };
    for (const auto& c : cases) {
        const ColourFit fit = FitColourTransfer(c.patches);
        EXPECT_FALSE(fit.transfer);
        EXPECT_NE(fit.problem.find(c.problem), std::string::npos) << fit.problem;
    }
}

TEST(ColourTransferFit, TablesRoundTheCurve)
{
    // 255 · (128 / 255)² = 64.25; 255 · 1.2 · (200 / 255) = 240; 255 · 1.2 = 306, clamped.
    const auto table = ToneTable({1, 2});
    EXPECT_EQ(table[128], 64);
    EXPECT_EQ(table[0], 0);
    const auto brighter = ToneTable({1.2, 1});
    EXPECT_EQ(brighter[200], 240);
    EXPECT_EQ(brighter[255], 255);
}

} // namespace
} // namespace orva
