// What each eye sees, worked by hand from the published LCD measurements
// (Y row: left filter 0.0876 0.0118 0.0018, right filter 0.0176 0.3088
// 0.0777; display 0.2492 0.6419 0.1089).
#include "simulation/AnaglyphViewer.h"

#include "simulation/GlassesModel.h"
#include "simulation/SpectralData.h"
#include "simulation/SpectralModel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orva {
namespace {

TEST(AnaglyphViewer, ThePlainLeakOfTheLcdData)
{
    // Each eye's view in its own channels, white in the other view's.
    const AnaglyphViewer viewer(MeasuredRedCyanLcd());
    const PerEye leak = PlainLeak(viewer, Glasses::RedCyan);
    EXPECT_NEAR(leak.left, (0.0118 + 0.0018) / 0.0876, 1e-12);  // 15.5 %
    EXPECT_NEAR(leak.right, 0.0176 / (0.3088 + 0.0777), 1e-12); // 4.6 %
    EXPECT_NEAR(viewer.RelativeLuminance(Eye::Left, {1, 1, 1}), 1, 1e-12);
    EXPECT_NEAR(viewer.RelativeLuminance(Eye::Right, {0.5, 0, 0}), 0.5 * 0.0176 / 0.4041, 1e-12);
}

TEST(AnaglyphViewer, JudgesEachEyeAgainstItsFiltersWhiteOrTheDisplays)
{
    const AnaglyphViewer viewer(MeasuredRedCyanLcd());
    const EyeView white = viewer.Seen(Eye::Left, {1, 1, 1});
    EXPECT_NEAR(white.xyz[1], 0.1012, 1e-12);
    EXPECT_NEAR(white.adapted.L, 100, 1e-9);
    EXPECT_NEAR(white.adapted.a, 0, 1e-9);
    EXPECT_NEAR(white.adapted.b, 0, 1e-9);
    // L* = 116 × 0.1012^(1/3) − 16 against the display's white (Y = 1).
    EXPECT_NEAR(white.absolute.L, 116 * std::cbrt(0.1012) - 16, 1e-9);
    // A grey of a quarter linear light: L* = 116 × 0.25^(1/3) − 16.
    EXPECT_NEAR(viewer.Intended({0.25, 0.25, 0.25}).L, 57.0754, 1e-4);
    EXPECT_NEAR(viewer.Seen(Eye::Right, {0.25, 0.25, 0.25}).adapted.L, 57.0754, 1e-4);
}

TEST(AnaglyphViewer, TheSpectralModelRestsOnTheCie1931Table)
{
    // Equal energy gives x = y = z = 1/3: the table's columns add up alike.
    Vec3 sums{};
    for (double nm = 380; nm <= 780; nm += 5)
        for (int i = 0; i < 3; ++i)
            sums[i] += Cie1931Observer(nm)[i];
    EXPECT_NEAR(sums[0] / sums[1], 1, 2e-4);
    EXPECT_NEAR(sums[2] / sums[1], 1, 2e-4);
    EXPECT_NEAR(sums[1], 21.3714, 1e-3);
    EXPECT_EQ(Cie1931Observer(555)[1], 1);
    EXPECT_NEAR(Cie1931Observer(557.5)[0], (0.512050 + 0.594500) / 2, 1e-12);
    EXPECT_EQ(Cie1931Observer(785)[1], 0);

    // Its display is white at D65, Y = 1; each filter passes the primaries
    // its eye is meant to see far more than the others.
    for (const Glasses glasses : {Glasses::RedCyan, Glasses::GreenMagenta, Glasses::AmberBlue}) {
        const AnaglyphViewer viewer(SpectralDisplayThroughGlasses(glasses));
        const Vec3 white = RowSums(viewer.Data().display);
        EXPECT_NEAR(white[0] / (white[0] + white[1] + white[2]), 0.3127, 1e-9);
        EXPECT_NEAR(white[1], 1, 1e-9);
        const PerEye leak = PlainLeak(viewer, glasses);
        EXPECT_LT(leak.left, 0.5) << GlassesFiltersOf(glasses).name;
        EXPECT_LT(leak.right, 0.5) << GlassesFiltersOf(glasses).name;
    }
    EXPECT_FALSE(ModelOf(Glasses::RedCyan).approximate);
    EXPECT_TRUE(ModelOf(Glasses::AmberBlue).approximate);
}

// The mixer cancels ghosts by what each eye sees of each primary, copied into
// its glasses table from this model.
TEST(GlassesModel, IsWhatTheMixersGhostCancellingAssumes)
{
    for (const GlassesFilters& filters : AllGlasses()) {
        const AnaglyphViewer viewer(ModelOf(filters.glasses).data);
        for (int c = 0; c < 3; ++c) {
            LinearRgb primary{};
            primary[c] = 1;
            EXPECT_NEAR(filters.leftSees[c], viewer.RelativeLuminance(Eye::Left, primary), 1e-6)
                << filters.name << " " << c;
            EXPECT_NEAR(filters.rightSees[c], viewer.RelativeLuminance(Eye::Right, primary), 1e-6)
                << filters.name << " " << c;
        }
    }
}

} // namespace
} // namespace orva
