#include "cli/MixJob.h"

#include "cli/MixFiles.h"
#include "cli/PairAlignment.h"
#include "core/files/FileNames.h"
#include "core/mix/MixPictures.h"
#include "formats/PictureFiles.h"

#include <new>
#include <utility>

namespace orva {
namespace {

// BMP out: the mixer's own route, which streams what it can and reads
// whatever else the files hold, told apart by their content.
void mixBmpFiles(const MixOptions& options, const std::string& leftPath,
                 const std::string& rightPath, const std::string& outputPath)
{
    MixOptions job = options;
    job.leftPath = leftPath;
    job.rightPath = rightPath;
    job.outputPath = outputPath;
    MixFiles(job);
}

std::optional<AlignmentEstimate> mixPair(const MixOptions& options, const std::string& leftPath,
                                         const std::string& rightPath,
                                         const std::string& outputPath)
{
    const PictureFileFormat format = options.outputFormat.value_or(FormatForName(outputPath));
    const bool mpoFile = leftPath == rightPath && IsMpoName(leftPath);
    if (!options.align && format == PictureFileFormat::Bmp && !mpoFile) {
        mixBmpFiles(options, leftPath, rightPath, outputPath);
        return std::nullopt;
    }
    StereoViews pair = LoadStereoPair(leftPath, rightPath, options.swapEyes);
    std::optional<AlignmentEstimate> estimate;
    if (options.align) {
        estimate = EstimatePairAlignment(pair, options.convergence, leftPath);
        pair = ApplyAlignment(pair, *estimate, leftPath);
    }
    TBitmap24 result;
    try {
        MixPictures(pair.left, pair.right, options.settings, result);
    } catch (NothingToMix& error) {
        error.SetFile(outputPath);
        throw;
    }
    WritePictureFile(result, outputPath, format);
    return estimate;
}

} // namespace

StereoViews LoadStereoPair(const std::string& leftPath, const std::string& rightPath, bool swapEyes)
{
    if (leftPath == rightPath && IsMpoName(leftPath)) {
        StereoViews views = ReadMpoFile(leftPath);
        if (swapEyes)
            std::swap(views.left, views.right);
        return views;
    }
    return {ReadPictureFile(leftPath), ReadPictureFile(rightPath)};
}

std::optional<AlignmentEstimate> MixPairToFile(const MixOptions& options,
                                               const std::string& leftPath,
                                               const std::string& rightPath,
                                               const std::string& outputPath)
{
    // A picture read names its own file when it does not fit; what is left
    // is the result's memory, which is the output's.
    try {
        return mixPair(options, leftPath, rightPath, outputPath);
    } catch (const std::bad_alloc&) {
        throw FileError(outputPath, NotEnoughMemory);
    }
}

} // namespace orva
