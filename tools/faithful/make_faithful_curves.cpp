// make-faithful-curves: fits the faithful method's curves for every pair of
// glasses to the simulation of what each eye sees (simulation/), on the
// training pairs of StereoSamples, and writes them as the C++ source of
// core/mix/FaithfulCurves.cpp.
//
//   make-faithful-curves [PICTURES] OUT
//
// PICTURES: the folder of OpenCV's sample pictures (default the one Debian's
// opencv-doc installs).
#include "core/files/FileError.h"
#include "core/mix/Glasses.h"
#include "core/mix/MixMethods.h"
#include "simulation/GlassesModel.h"
#include "tools/ToolFailure.h"
#include "tools/faithful/CurvesSource.h"
#include "tools/faithful/FaithfulFit.h"
#include "tools/faithful/StereoSamples.h"

#include <fstream>
#include <iostream>
#include <string>

namespace {

constexpr const char* Program = "make-faithful-curves";
constexpr const char* DefaultPictures = "/usr/share/doc/opencv-doc/examples/data";
// Every 16th pixel of every 16th row: some 8000 pixels, enough for 306 knots.
constexpr int SampleStep = 16;

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::cerr << "Usage: " << Program << " [PICTURES] OUT\n";
        return 2;
    }
    const std::string pictures = argc == 3 ? argv[1] : DefaultPictures;
    const std::string out = argv[argc - 1];
    try {
        const std::vector<orva::StereoPixel> training =
            orva::SampleTrainingPairs(pictures, SampleStep);
        std::array<orva::CurveProjectionSet, 3> curves{};
        for (const orva::GlassesFilters& filters : orva::AllGlasses()) {
            std::cerr << Program << ": fitting " << filters.name << " ...\n";
            curves[static_cast<std::size_t>(filters.glasses)] = orva::FitFaithfulCurves(
                orva::ModelOf(filters.glasses).data,
                orva::MatrixOf(orva::MixMethodOf(orva::TMixMode::mmDubois), filters.glasses),
                training);
        }
        std::ofstream file(out, std::ios::binary);
        file << orva::FaithfulCurvesSource(curves);
        if (!file.flush())
            throw orva::FileError(out, "could not be written");
        return 0;
    } catch (...) {
        return orva::TellToolFailure(Program);
    }
}
