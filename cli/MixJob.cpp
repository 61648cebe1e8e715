#include "cli/MixJob.h"

#include "cli/MixFiles.h"
#include "core/files/LoadError.h"
#include "formats/FormatError.h"
#include "formats/PictureFiles.h"

namespace orva {
namespace {

// Runs step, turning its errors into a MixFailure that names the file;
// nothing to mix names the output.
template <typename Step> auto failingWithFile(const std::string& outputPath, Step step)
{
    try {
        return step();
    } catch (const LoadError& error) {
        throw MixFailure(error.file(), error.what());
    } catch (const FormatError& error) {
        throw MixFailure(error.file(), error.what());
    } catch (const WriteError& error) {
        throw MixFailure(error.file(), error.what());
    } catch (const NothingToMix& error) {
        throw MixFailure(outputPath, error.what());
    }
}

} // namespace

StereoViews LoadStereoPair(const std::string& leftPath, const std::string& rightPath, bool swapEyes)
{
    return failingWithFile({}, [&] { return ReadStereoPair(leftPath, rightPath, swapEyes); });
}

void MixPairToFile(const MixOptions& options, const std::string& leftPath,
                   const std::string& rightPath, const std::string& outputPath)
{
    MixOptions job = options;
    job.leftPath = leftPath;
    job.rightPath = rightPath;
    job.outputPath = outputPath;
    failingWithFile(outputPath, [&] { MixFiles(job); });
}

} // namespace orva
