/*
 * Reads a fixed list of picture pairs and thins each to a coarse grid, joining the left and right
 * bytes at the same place into one StereoPixel. The pairs follow one another in a single list, in
 * table order.
 */
#include "tools/faithful/StereoSamples.h"

#include "formats/PictureFiles.h"

#include <stdexcept>

namespace orva {
namespace {

struct SamplePair {
    const char* left;
    const char* right;
};

constexpr SamplePair TrainingPairs[] = {
    {"rubberwhale1.png", "rubberwhale2.png"},
    {"Blender_Suzanne1.jpg", "Blender_Suzanne2.jpg"},
    {"leuvenA.jpg", "leuvenB.jpg"},
    {"graf1.png", "graf3.png"},
    {"aero1.jpg", "aero3.jpg"},
    {"left.jpg", "right.jpg"},
};

} // namespace

std::vector<StereoPixel> SampleTrainingPairs(const std::string& folder, int step)
{
    std::vector<StereoPixel> pixels;
    for (const SamplePair& pair : TrainingPairs) {
        const TBitmap24 left = ReadPictureFile(folder + "/" + pair.left);
        const TBitmap24 right = ReadPictureFile(folder + "/" + pair.right);
        // Both views are read at the same x and y below, so a smaller right picture would be read
        // beyond its end.
        if (left.Width() != right.Width() || left.Height() != right.Height())
            throw std::runtime_error(std::string(pair.left) + " and " + pair.right +
                                     " are not of one size");
        // The step must be above 0, or the loops never end. A picture of 640 × 480 at step 16
        // gives 40 × 30 = 1200 pixels.
        for (int y = 0; y < left.Height(); y += step)
            for (int x = 0; x < left.Width(); x += step) {
                // TBitmap24 stores blue, green, red.
                const std::uint8_t* l = left.Row(y) + 3 * x;
                const std::uint8_t* r = right.Row(y) + 3 * x;
                pixels.push_back({{l[2], l[1], l[0]}, {r[2], r[1], r[0]}});
            }
    }
    return pixels;
}

} // namespace orva
