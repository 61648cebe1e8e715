#include "cli/MixJob.h"

#include "cli/MixFiles.h"
#include "cli/QuietMixHost.h"
#include "core/files/LoadError.h"
#include "core/mix/MixStereo.h"
#include "formats/FormatError.h"
#include "formats/PictureFiles.h"

#include <algorithm>
#include <new>
#include <utility>

namespace orva {
namespace {

// The result's memory is the output's: a picture read names its own file.
constexpr const char* NotEnoughMemory = "not enough memory for a picture of this size";

// BMP out: the mixer's own route, which streams what it can and reads
// whatever else the files hold, told apart by their content.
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
    } catch (const FormatError& error) {
        throw MixFailure(error.file(), error.what());
    } catch (const std::bad_alloc&) {
        throw MixFailure(outputPath, NotEnoughMemory);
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

void MixPairToFile(const MixOptions& options, const std::string& leftPath,
                   const std::string& rightPath, const std::string& outputPath)
{
    const PictureFileFormat format = options.outputFormat.value_or(FormatForName(outputPath));
    const bool mpoFile = leftPath == rightPath && IsMpoName(leftPath);
    if (format == PictureFileFormat::Bmp && !mpoFile) {
        mixBmpFiles(options, leftPath, rightPath, outputPath);
        return;
    }
    const StereoViews pair = LoadStereoPair(leftPath, rightPath, options.swapEyes);
    TBitmap24 result;
    QuietMixHost host(options);
    try {
        MixStereo(pair.left, pair.right, result, std::min(pair.left.Width(), pair.right.Width()),
                  std::min(pair.left.Height(), pair.right.Height()), host);
    } catch (const std::bad_alloc&) {
        throw MixFailure(outputPath, NotEnoughMemory);
    }
    if (host.resultWasEmpty())
        throw MixFailure(outputPath, NothingToMix().what());
    try {
        WritePictureFile(result, outputPath, format);
    } catch (const WriteError& error) {
        throw MixFailure(error.file(), error.what());
    } catch (const FormatError& error) {
        throw MixFailure(error.file(), error.what());
    } catch (const std::bad_alloc&) {
        throw MixFailure(outputPath, NotEnoughMemory);
    }
}

} // namespace orva
