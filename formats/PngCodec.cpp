#include "formats/PngCodec.h"

#include "core/files/SafeFileWriter.h"
#include "core/picture/PictureRows.h"
#include "formats/PngRowSink.h"
#include "formats/PngRowSource.h"

namespace orva {

TBitmap24 DecodePng(std::span<const std::uint8_t> file)
{
    PngRowSource rows(file);
    return ReadAllRows(rows);
}

void WritePngFile(const TBitmap24& picture, const std::string& path)
{
    SafeFileWriter writer(path);
    PngRowSink sink(writer);
    WritePictureRows(picture, sink);
    writer.Commit();
}

} // namespace orva
