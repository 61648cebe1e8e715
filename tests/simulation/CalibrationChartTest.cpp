// The calibration chart viewed in the simulation: for each eye, the patch
// whose inner square vanishes is the one numbered with that eye's leak.
#include "core/calibration/CalibrationChart.h"
#include "simulation/AnaglyphViewer.h"
#include "simulation/GlassesModel.h"
#include "simulation/SrgbPixels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace orva {
namespace {

double luminanceAt(const AnaglyphViewer& viewer, Eye eye, const TBitmap24& picture, int x, int y)
{
    return viewer.RelativeLuminance(eye, LinearOfPixel(picture.Row(y) + 3 * x));
}

// The inner square's luminance against the patch's frame, as the eye sees it.
double contrastOf(const AnaglyphViewer& viewer, const TBitmap24& chart, const ChartPatch& patch)
{
    const Eye eye = patch.leftEye ? Eye::Left : Eye::Right;
    const double frame = luminanceAt(viewer, eye, chart, patch.x + 2, patch.y + 2);
    const double inner =
        luminanceAt(viewer, eye, chart, patch.x + patch.size / 2, patch.y + patch.size / 2);
    return inner / frame - 1;
}

TEST(CalibrationChart, ThePatchThatVanishesIsTheEyesLeak)
{
    for (const Glasses glasses : {Glasses::RedCyan, Glasses::GreenMagenta, Glasses::AmberBlue}) {
        const AnaglyphViewer viewer(ModelOf(glasses).data);
        const PerEye leak = PlainLeak(viewer, glasses);
        const CalibrationChart chart = DrawCalibrationChart(glasses);
        for (const bool leftEye : {true, false}) {
            int vanishing = -1;
            double least = std::numeric_limits<double>::max();
            for (const ChartPatch& patch : chart.patches) {
                if (patch.leftEye != leftEye)
                    continue;
                const double contrast = std::abs(contrastOf(viewer, chart.picture, patch));
                if (contrast < least) {
                    least = contrast;
                    vanishing = patch.leakPercent;
                }
            }
            const double percent = 100 * (leftEye ? leak.left : leak.right);
            // The nearest patch, give or take what 8-bit levels leave of the
            // patches' greys (up to half a percent): 15.5 % shows on 16, 4.6 % on 4.
            EXPECT_LE(std::abs(vanishing - percent), ChartLeakStep / 2.0 + 0.5)
                << static_cast<int>(glasses) << (leftEye ? " left " : " right ") << percent;
            EXPECT_LT(least, 0.03) << static_cast<int>(glasses);
            if (glasses == Glasses::RedCyan) {
                EXPECT_EQ(vanishing, leftEye ? 16 : 4);
            }
        }
    }
}

} // namespace
} // namespace orva
