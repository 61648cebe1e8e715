#include "cli/MixFiles.h"

#include "cli/QuietMixHost.h"
#include "core/mix/MixStereo.h"
#include "core/mix/StreamedMix.h"
#include "formats/PictureFiles.h"
#include "formats/PictureSources.h"

#include <algorithm>
#include <utility>

namespace orva {
namespace {

MixSettings settingsOf(const MixOptions& options)
{
    return {options.mode, options.offsets, options.gamma, options.depth, options.upDown};
}

PictureFileFormat formatOf(const MixOptions& options)
{
    return options.outputFormat.value_or(FormatForName(options.outputPath));
}

StereoRows openPair(const MixOptions& options)
{
    if (options.leftPath == options.rightPath && IsMpoName(options.leftPath)) {
        StereoRows views = OpenMpoRows(options.leftPath);
        if (options.swapEyes)
            std::swap(views.left, views.right);
        return views;
    }
    // Both files stay open until the result is in place, so an output path
    // equal to an input path still reads the input as it was.
    StereoRows pair;
    pair.left = OpenPictureRows(options.leftPath);
    pair.right = OpenPictureRows(options.rightPath);
    return pair;
}

void mixStreamed(const MixOptions& options)
{
    const StereoRows pair = openPair(options);
    const MixSettings settings = settingsOf(options);
    if (StreamedMixSize(*pair.left, *pair.right, settings).empty())
        throw NothingToMix();
    SafeFileWriter output(options.outputPath);
    MixStreamed(*pair.left, *pair.right, settings,
                *MakeRowSink(formatOf(options), output, options.jpeg));
    pair.left->Finish();
    pair.right->Finish();
    output.Commit();
}

void mixWholePictures(const MixOptions& options)
{
    const StereoViews pair = ReadStereoPair(options.leftPath, options.rightPath, options.swapEyes);
    TBitmap24 result;
    QuietMixHost host(options);
    MixStereo(pair.left, pair.right, result, std::min(pair.left.Width(), pair.right.Width()),
              std::min(pair.left.Height(), pair.right.Height()), host);
    if (host.resultWasEmpty())
        throw NothingToMix();
    WritePictureFile(result, options.outputPath, formatOf(options), options.jpeg);
}

} // namespace

NothingToMix::NothingToMix()
    : std::runtime_error("nothing to write: the depth or up/down shift is at least half the "
                         "common picture size")
{
}

void MixFiles(const MixOptions& options, MixRoute route)
{
    if (route == MixRoute::Streamed)
        mixStreamed(options);
    else
        mixWholePictures(options);
}

} // namespace orva
