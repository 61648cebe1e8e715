// Matrices on encoded values against an outside mixer: FFmpeg's stereo3d
// anaglyphs, given the very weights it uses (tests/data/matrices), must give
// the same pixels but for rounding: FFmpeg rounds its sums down, the mixer
// to the nearest.
#include "core/bmp/BmpWriter.h"
#include "formats/PictureFiles.h"
#include "tests/support/MixerProcess.h"
#include "tests/support/TestPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>

namespace orva {
namespace {

using namespace testing_support;

// The largest difference of any channel of any pixel; -1 where the sizes differ.
int largestDifference(const TBitmap24& a, const TBitmap24& b)
{
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return -1;
    int largest = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int i = 0; i < 3 * a.Width(); ++i)
            largest = std::max(largest, std::abs(a.Row(y)[i] - b.Row(y)[i]));
    return largest;
}

TEST(FfmpegMatrices, GiveFfmpegsAnaglyphsWithinOneLevel)
{
    const ScratchDirectory dir;
    // Noise puts every combination of bright and dark channels side by side.
    const std::string pair = (dir / "pair.bmp").string();
    WriteBmpFile(NoisePicture(2 * 96, 64, 11), pair);
    for (const char* anaglyph : {"arcd", "agmd", "aybd"}) {
        const std::string theirs = (dir / (std::string(anaglyph) + "-ffmpeg.png")).string();
        const std::string ours = (dir / (std::string(anaglyph) + ".bmp")).string();
        // RGB in and out, so that no YUV conversion rounds anything.
        const std::string ffmpeg = "ffmpeg -v error -y -i " + pair +
                                   " -vf format=rgb24,stereo3d=sbsl:" + anaglyph +
                                   ",format=rgb24 -pix_fmt rgb24 " + theirs;
        ASSERT_EQ(std::system(ffmpeg.c_str()), 0) << ffmpeg;
        const Outcome outcome =
            runMixer("--no-align --layout sbs --matrix " + std::string(ORVA_MATRICES_DIR) +
                         "/ffmpeg-" + anaglyph + ".txt " + pair + " " + ours,
                     dir);
        ASSERT_EQ(outcome.status, 0) << outcome.errors;
        const int difference = largestDifference(ReadPictureFile(theirs), ReadPictureFile(ours));
        EXPECT_GE(difference, 0) << anaglyph << ": the sizes differ";
        EXPECT_LE(difference, 1) << anaglyph;
        std::cout << anaglyph << ": largest difference " << difference << '\n';
    }
}

} // namespace
} // namespace orva
