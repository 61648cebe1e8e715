#include "MixJob.h"

#include "FormatError.h"
#include "LoadError.h"
#include "MixStereo.h"
#include "PictureFiles.h"
#include "QuietMixHost.h"

#include <algorithm>
#include <utility>

namespace orva {

StereoViews LoadStereoPair(const std::string& leftPath, const std::string& rightPath, bool swapEyes)
{
    try {
        if (leftPath == rightPath && IsMpoName(leftPath)) {
            StereoViews views = ReadMpoFile(leftPath);
            if (swapEyes)
                std::swap(views.left, views.right);
            return views;
        }
        return {ReadPictureFile(leftPath), ReadPictureFile(rightPath)};
    } catch (const LoadError& error) {
        throw MixFailure(error.file(), error.what());
    } catch (const FormatError& error) {
        throw MixFailure(error.file(), error.what());
    }
}

void MixPairToFile(const MixOptions& options, const std::string& leftPath,
                   const std::string& rightPath, const std::string& outputPath)
{
    const StereoViews pair = LoadStereoPair(leftPath, rightPath, options.swapEyes);
    TBitmap24 result;
    const int width = std::min(pair.left.Width(), pair.right.Width());
    const int height = std::min(pair.left.Height(), pair.right.Height());
    QuietMixHost host(options);
    MixStereo(pair.left, pair.right, result, width, height, host);
    if (host.resultWasEmpty())
        throw MixFailure(outputPath, "nothing to write: the depth or up/down shift is at "
                                     "least half the common picture size");
    const PictureFileFormat format = options.outputFormat.value_or(FormatForName(outputPath));
    try {
        WritePictureFile(result, outputPath, format);
    } catch (const WriteError& error) {
        throw MixFailure(error.file(), error.what());
    }
}

} // namespace orva
