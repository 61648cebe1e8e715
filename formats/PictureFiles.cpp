#include "formats/PictureFiles.h"

#include "core/picture/PictureRows.h"

#include <new>

namespace orva {

std::unique_ptr<RowSource> OpenPictureRows(const std::string& path)
{
    try {
        PictureInput input = OpenPictureInput(path, PictureFileBound);
        return FormatOfHead(input.head)->openRows(std::move(input));
    } catch (const std::bad_alloc&) {
        throw FileError(path, NotEnoughMemory);
    }
}

TBitmap24 ReadWholePicture(RowSource& rows, const std::string& path)
{
    try {
        return ReadAllRows(rows);
    } catch (const std::bad_alloc&) {
        throw FileError(path, NotEnoughMemory);
    }
}

TBitmap24 ReadPictureFile(const std::string& path)
{
    return ReadWholePicture(*OpenPictureRows(path), path);
}

void WritePictureFile(const TBitmap24& picture, const std::string& path, PictureFileFormat format,
                      const JpegSettings& jpeg, const PictureMetadata& metadata)
{
    SafeFileWriter writer(path);
    const std::unique_ptr<RowSink> sink = MakeRowSink(format, writer, jpeg);
    sink->SetMetadata(metadata);
    WritePictureRows(picture, *sink);
    writer.Commit();
}

} // namespace orva
