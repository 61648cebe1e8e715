// The faithful method judged by the simulation of what each eye sees, an
// oracle outside the method's curves (which the generator fits with its own
// objective, on other pictures): greys stay grey for each eye, and on a real
// stereo pair its colour errors lie well below those of the published
// projections, with ghosts and rivalry as low as theirs.
#include "core/mix/GammaTable.h"
#include "core/mix/RowMixer.h"
#include "core/mix/projection/MatrixFile.h"
#include "formats/stereo/StereoInput.h"
#include "simulation/GhostTest.h"
#include "simulation/GlassesModel.h"
#include "simulation/SrgbPixels.h"
#include "simulation/ViewingFigures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace orva {
namespace {

// Sets a mixer up for one method.
using Method = std::function<void(RowMixer&)>;

Method mode(TMixMode mode, Glasses glasses)
{
    return [=](RowMixer& mixer) { mixer.SetMode(mode, glasses, {}); };
}

Method matrixFile(const std::string& name)
{
    const GivenProjection projection = ReadMatrixFile(std::string(ORVA_MATRICES_DIR) + "/" + name);
    return [=](RowMixer& mixer) { mixer.SetProjection(projection); };
}

TBitmap24 mixed(const Method& method, const TBitmap24& left, const TBitmap24& right)
{
    RowMixer mixer(BuildGammaTable(0));
    method(mixer);
    TBitmap24 out(left.Width(), left.Height());
    for (int y = 0; y < left.Height(); ++y)
        mixer.MixRow(left.Row(y), right.Row(y), out.Row(y), left.Width());
    return out;
}

// The figures of docs/GLASSES.md for one pair: the sum of both eyes' mean
// CIEDE2000 (adapted), the ghost contrast on 50 % grey of each eye, rivalry.
struct Figures {
    double colourError;
    PerEye ghost;
    double rivalry;
};

Figures figuresOf(const Method& method, Glasses glasses, const StereoViews& views)
{
    const AnaglyphViewer viewer(ModelOf(glasses).data);
    const ColourErrors errors =
        MeanColourErrors(viewer, views.left, views.right, mixed(method, views.left, views.right));
    const GhostTestPair pair = MakeGhostTestPair(0.5);
    return {errors.adapted.left + errors.adapted.right,
            {GhostContrast(viewer, Eye::Left, mixed(method, pair.plain, pair.withSquare)),
             GhostContrast(viewer, Eye::Right, mixed(method, pair.withSquare, pair.plain))},
            Rivalry(viewer, mixed(method, views.left, views.left),
                    mixed(method, views.right, views.right))};
}

double largerGhost(const Figures& figures)
{
    return std::max(std::abs(figures.ghost.left), std::abs(figures.ghost.right));
}

const StereoViews& frozenPond()
{
    static const StereoViews views =
        ReadStereoInput({.leftPath = std::string(ORVA_REALPAIRS_DIR) + "/frozenpond.mpo"});
    return views;
}

// Both views one grey, from black to white: what each eye sees of the
// anaglyph stays within a small ΔE00 of that grey (its filter's white
// judged as white), lightness and hue alike.
TEST(FaithfulMethod, KeepsGreysGreyForEachEye)
{
    for (const GlassesFilters& filters : AllGlasses()) {
        const AnaglyphViewer viewer(ModelOf(filters.glasses).data);
        for (int level = 0; level <= 255; level += 17) {
            const auto byte = static_cast<std::uint8_t>(level);
            const std::uint8_t grey[3] = {byte, byte, byte};
            std::uint8_t shown[3];
            RowMixer mixer(BuildGammaTable(0));
            mixer.SetMode(TMixMode::mmFaithful, filters.glasses, {});
            mixer.MixRow(grey, grey, shown, 1);
            const Lab intended = viewer.Intended(LinearOfPixel(grey));
            for (const Eye eye : {Eye::Left, Eye::Right})
                EXPECT_LT(DeltaE2000(viewer.Seen(eye, LinearOfPixel(shown)).adapted, intended), 3)
                    << filters.name << ", level " << level << ", "
                    << (eye == Eye::Left ? "left" : "right") << " eye";
        }
    }
}

// Red/cyan glasses on the measured LCD: the sum of both eyes' colour errors
// at least 15 % below the better of Dubois's projection and FFmpeg's
// encoded-value one, with each eye's ghost on 50 % grey no stronger than
// Dubois's strongest and rivalry within 1.8 %.
TEST(FaithfulMethod, BeatsThePublishedProjectionsOnARealPair)
{
    const Figures faithful =
        figuresOf(mode(TMixMode::mmFaithful, Glasses::RedCyan), Glasses::RedCyan, frozenPond());
    const Figures dubois =
        figuresOf(mode(TMixMode::mmDubois, Glasses::RedCyan), Glasses::RedCyan, frozenPond());
    const Figures ffmpeg = figuresOf(matrixFile("ffmpeg-arcd.txt"), Glasses::RedCyan, frozenPond());
    EXPECT_LE(faithful.colourError, 0.85 * std::min(dubois.colourError, ffmpeg.colourError))
        << "Dubois " << dubois.colourError << ", FFmpeg " << ffmpeg.colourError;
    EXPECT_LE(largerGhost(faithful), largerGhost(dubois))
        << faithful.ghost.left << ", " << faithful.ghost.right;
    EXPECT_LE(faithful.rivalry, 0.018);
}

// The other glasses, simulated on the approximate spectral model: below
// Dubois's projection in colour error, ghost and rivalry alike.
TEST(FaithfulMethod, BeatsDuboisThroughTheOtherGlasses)
{
    for (const Glasses glasses : {Glasses::GreenMagenta, Glasses::AmberBlue}) {
        const Figures faithful =
            figuresOf(mode(TMixMode::mmFaithful, glasses), glasses, frozenPond());
        const Figures dubois = figuresOf(mode(TMixMode::mmDubois, glasses), glasses, frozenPond());
        const std::string name(GlassesFiltersOf(glasses).name);
        EXPECT_LT(faithful.colourError, dubois.colourError) << name;
        EXPECT_LE(largerGhost(faithful), largerGhost(dubois)) << name;
        EXPECT_LE(faithful.rivalry, dubois.rivalry) << name;
    }
}

} // namespace
} // namespace orva
