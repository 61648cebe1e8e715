#include "cli/MixFiles.h"

#include "core/bmp/BmpRowStream.h"
#include "core/bmp/BmpWriter.h"
#include "core/mix/MixPictures.h"
#include "core/mix/StreamedMix.h"
#include "core/picture/Bitmap24.h"
#include "formats/PictureFiles.h"

namespace orva {
namespace {

void mixStreamed(BmpRowStream& left, BmpRowStream& right, const MixOptions& options)
{
    if (StreamedMixSize(left, right, options.settings).empty())
        throw NothingToMix();
    SafeFileWriter output(options.outputPath);
    MixStreamed(left, right, options.settings, output);
    output.Commit();
}

void mixWholePictures(const MixOptions& options)
{
    const TBitmap24 left = ReadPictureFile(options.leftPath);
    const TBitmap24 right = ReadPictureFile(options.rightPath);
    TBitmap24 result;
    MixPictures(left, right, options.settings, result);
    WriteBmpFile(result, options.outputPath);
}

MixRoute mixFiles(const MixOptions& options, MixRoute preferred)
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

} // namespace

MixRoute MixFiles(const MixOptions& options, MixRoute preferred)
{
    try {
        return mixFiles(options, preferred);
    } catch (NothingToMix& error) {
        error.SetFile(options.outputPath);
        throw;
    }
}

} // namespace orva
