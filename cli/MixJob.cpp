#include "cli/MixJob.h"

#include "cli/MixFiles.h"
#include "cli/PairAlignment.h"
#include "cli/QuietMixHost.h"
#include "core/files/LoadError.h"
#include "core/mix/MixStereo.h"
#include "formats/FormatError.h"
#include "formats/PictureFiles.h"

#include <algorithm>
#include <utility>

namespace orva {
namespace {

// BMP in and out: the mixer's own route, which streams what it can.
void mixBmpFiles(const MixOptions& options, const std::string& leftPath,
                 const std::string& rightPath, const std::string& outputPath)
{
    MixOptions job = options;
    job.leftPath = leftPath;
    job.rightPath = rightPath;
    job.outputPath = outputPath;
    try {
        MixFiles(job);
    } catch (const LoadError& error) {
        throw MixFailure(error.file(), error.what());
    } catch (const NothingToMix& error) {
        throw MixFailure(outputPath, error.what());
    } catch (const WriteError& error) {
        throw MixFailure(error.file(), error.what());
    }
}

} // namespace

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

std::optional<AlignmentEstimate> MixPairToFile(const MixOptions& options,
                                               const std::string& leftPath,
                                               const std::string& rightPath,
                                               const std::string& outputPath)
{
    const PictureFileFormat format = options.outputFormat.value_or(FormatForName(outputPath));
    if (!options.align && format == PictureFileFormat::Bmp &&
        EndsWithIgnoringCase(leftPath, ".bmp") && EndsWithIgnoringCase(rightPath, ".bmp")) {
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
    QuietMixHost host(options);
    MixStereo(pair.left, pair.right, result, std::min(pair.left.Width(), pair.right.Width()),
              std::min(pair.left.Height(), pair.right.Height()), host);
    if (host.resultWasEmpty())
        throw MixFailure(outputPath, NothingToMix().what());
    try {
        WritePictureFile(result, outputPath, format);
    } catch (const WriteError& error) {
        throw MixFailure(error.file(), error.what());
    }
    return estimate;
}

} // namespace orva
