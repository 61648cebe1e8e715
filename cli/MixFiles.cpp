#include "cli/MixFiles.h"

#include "cli/QuietMixHost.h"
#include "core/bmp/BmpRowStream.h"
#include "core/bmp/BmpWriter.h"
#include "core/mix/MixStereo.h"
#include "core/mix/StreamedMix.h"
#include "core/picture/Bitmap24.h"
#include "formats/PictureFiles.h"

#include <algorithm>

namespace orva {
namespace {

MixSettings settingsOf(const MixOptions& options)
{
    return {options.mode, options.offsets, options.gamma, options.depth, options.upDown};
}

void mixStreamed(BmpRowStream& left, BmpRowStream& right, const MixOptions& options)
{
    const MixSettings settings = settingsOf(options);
    if (StreamedMixSize(left, right, settings).empty())
        throw NothingToMix();
    SafeFileWriter output(options.outputPath);
    MixStreamed(left, right, settings, output);
    output.Commit();
}

void mixWholePictures(const MixOptions& options)
{
    const TBitmap24 left = ReadPictureFile(options.leftPath);
    const TBitmap24 right = ReadPictureFile(options.rightPath);
    TBitmap24 result;
    QuietMixHost host(options);
    MixStereo(left, right, result, std::min(left.Width(), right.Width()),
              std::min(left.Height(), right.Height()), host);
    if (host.resultWasEmpty())
        throw NothingToMix();
    WriteBmpFile(result, options.outputPath);
}

} // namespace

NothingToMix::NothingToMix()
    : std::runtime_error("nothing to write: the depth or up/down shift is at least half the "
                         "common picture size")
{
}

MixRoute MixFiles(const MixOptions& options, MixRoute preferred)
{
    if (preferred == MixRoute::Streamed) {
        // Both files stay open until the result is in place, so an output
        // path equal to an input path still reads the input as it was.
        auto left = BmpRowStream::Open(options.leftPath);
        auto right = left ? BmpRowStream::Open(options.rightPath) : std::nullopt;
        if (left && right) {
            mixStreamed(*left, *right, options);
            return MixRoute::Streamed;
        }
    }
    mixWholePictures(options);
    return MixRoute::WholePictures;
}

} // namespace orva
