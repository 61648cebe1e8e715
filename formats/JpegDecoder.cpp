#include "formats/JpegDecoder.h"

#include "core/picture/PictureRows.h"
#include "formats/ExifOrientation.h"
#include "formats/JpegRowSource.h"

namespace orva {

TBitmap24 DecodeJpeg(std::span<const std::uint8_t> file)
{
    JpegRowSource rows(file);
    return ApplyOrientation(ReadAllRows(rows), JpegOrientation(file));
}

} // namespace orva
