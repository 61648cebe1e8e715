// Dubois's least-squares projection recomputed from the measured data gives
// the published matrices: a check of the data, the model and the method.
#include "simulation/LeastSquaresProjection.h"

#include "core/mix/MixMethods.h"
#include "core/mix/projection/MatrixFile.h"
#include "simulation/SpectralModel.h"

#include <gtest/gtest.h>

namespace orva {
namespace {

void expectNear(const ProjectionMatrix& actual, const ProjectionMatrix& expected, double tolerance)
{
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 6; ++k)
            EXPECT_NEAR(actual[i][k], expected[i][k], tolerance) << "row " << i << ", column " << k;
}

TEST(LeastSquaresProjection, TheLcdDataGiveMcAllistersLcdMatrix)
{
    // As published by McAllister and the file the glasses table mixes with.
    const ProjectionMatrix published = {{{0.4154, 0.4710, 0.1669, -0.0109, -0.0364, -0.0060},
                                         {-0.0458, -0.0484, -0.0257, 0.3756, 0.7333, 0.0111},
                                         {-0.0547, -0.0615, 0.0128, -0.0651, -0.1287, 1.2971}}};
    expectNear(LeastSquaresProjection(MeasuredRedCyanLcd()), published, 1e-4);
    const GivenProjection file = ReadMatrixFile(ORVA_SIMULATION_MATRICES_DIR "/mcallister-lcd.txt");
    EXPECT_EQ(file.values, MatrixValues::Linear);
    EXPECT_EQ(file.matrix, published);
}

TEST(LeastSquaresProjection, TheCrtDataGiveDuboisMatrixThatTheMixerUses)
{
    expectNear(LeastSquaresProjection(MeasuredRedCyanCrt()),
               MatrixOf(MixMethodOf(TMixMode::mmDubois), Glasses::RedCyan), 1e-4);
}

TEST(LeastSquaresProjection, TheSpectralModelComesNearDuboisMatricesForRedCyanAndGreenMagenta)
{
    // Digitised curves and another display than Dubois measured: only near.
    // Amber/blue is not: see docs/GLASSES.md.
    for (const Glasses glasses : {Glasses::RedCyan, Glasses::GreenMagenta})
        expectNear(LeastSquaresProjection(SpectralDisplayThroughGlasses(glasses)),
                   MatrixOf(MixMethodOf(TMixMode::mmDubois), glasses), 0.12);
}

} // namespace
} // namespace orva
