#include "formats/PictureSources.h"

#include "core/bmp/BmpRowStream.h"
#include "core/files/FileHandle.h"
#include "core/files/LoadError.h"
#include "core/picture/PictureRows.h"
#include "formats/ExifOrientation.h"
#include "formats/FormatError.h"
#include "formats/JpegRowSource.h"
#include "formats/MpoDecoder.h"
#include "formats/PictureFiles.h"
#include "formats/PngRowSource.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include <sys/stat.h>

namespace orva {
namespace {

// Enough of a file's start for its kind and the claim of a BMP or PNG header,
// and for the headers and colour table of a BMP that is streamed.
constexpr std::size_t HeadBytes = 4096;
// Enough for a JPEG's header segments, the EXIF block and MP index among them.
constexpr std::size_t JpegHeadBytes = 256 << 10;

// Runs step, giving any error it throws the file's name.
template <typename Step> auto naming(const std::string& path, Step step)
{
    try {
        return step();
    } catch (FileError& error) {
        error.SetFile(path);
        throw;
    }
}

// A source that reads an open file, which it keeps open, and names the file
// in its errors.
class FileRows : public RowSource {
public:
    FileRows(std::string path, FileHandle file, std::unique_ptr<RowSource> rows)
        : path_(std::move(path)), file_(std::move(file)), rows_(std::move(rows))
    {
    }

    int Width() const override { return rows_->Width(); }
    int Height() const override { return rows_->Height(); }
    bool ReadsBottomUp() const override { return rows_->ReadsBottomUp(); }
    bool Decodes() const override { return rows_->Decodes(); }
    void Start(int first, bool bottomUp, int bandRows) override
    {
        naming(path_, [&] { rows_->Start(first, bottomUp, bandRows); });
    }
    void ReadRows(std::span<const std::uint8_t*> rows) override
    {
        naming(path_, [&] { rows_->ReadRows(rows); });
    }
    void Finish() override
    {
        naming(path_, [&] { rows_->Finish(); });
    }

private:
    std::string path_;
    FileHandle file_;
    std::unique_ptr<RowSource> rows_;
};

FileHandle openFile(const std::string& path)
{
    FileHandle file(std::fopen(path.c_str(), "rb"));
    if (!file)
        throw LoadError::CannotOpen(path, errno);
    return file;
}

// Up to size bytes from offset on; the file is left at offset.
std::vector<std::uint8_t> readHead(const std::string& path, std::FILE* file, long offset,
                                   std::size_t size)
{
    std::vector<std::uint8_t> head(size);
    if (std::fseek(file, offset, SEEK_SET) != 0)
        throw LoadError::CannotOpen(path, errno);
    head.resize(std::fread(head.data(), 1, head.size(), file));
    if (std::ferror(file) || std::fseek(file, offset, SEEK_SET) != 0)
        throw LoadError::CannotOpen(path, errno ? errno : EIO);
    return head;
}

bool startsWith(const std::vector<std::uint8_t>& bytes, std::string_view signature)
{
    return bytes.size() >= signature.size() &&
           std::memcmp(bytes.data(), signature.data(), signature.size()) == 0;
}

constexpr std::string_view JpegSignature = "\xFF\xD8\xFF";

// A JPEG's rows from file's position on: decoded as they are read when
// upright, else decoded whole and turned.
std::unique_ptr<RowSource> jpegRows(const std::string& path, FileHandle file,
                                    const std::vector<std::uint8_t>& head)
{
    const int orientation = JpegOrientation(head);
    return naming(path, [&]() -> std::unique_ptr<RowSource> {
        auto rows = std::make_unique<JpegRowSource>(file.get());
        if (orientation == 1)
            return std::make_unique<FileRows>(path, std::move(file), std::move(rows));
        return std::make_unique<PictureRows>(ApplyOrientation(ReadAllRows(*rows), orientation));
    });
}

} // namespace

std::unique_ptr<RowSource> OpenPictureRows(const std::string& path)
{
    // A pipe or device is read once, whole and within what its header claims.
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode))
        return std::make_unique<PictureRows>(ReadPictureFile(path));
    FileHandle file = openFile(path);
    std::vector<std::uint8_t> head = readHead(path, file.get(), 0, HeadBytes);
    if (startsWith(head, JpegSignature))
        head = readHead(path, file.get(), 0, JpegHeadBytes);
    // What the header claims must fit the file before anything is decoded.
    naming(path, [&] { return CheckPictureClaim(head, std::uint64_t(status.st_size)); });
    if (startsWith(head, "\x89PNG\r\n\x1a\n")) {
        auto rows = naming(path, [&] { return std::make_unique<PngRowSource>(file.get()); });
        return std::make_unique<FileRows>(path, std::move(file), std::move(rows));
    }
    if (startsWith(head, JpegSignature))
        return jpegRows(path, std::move(file), head);
    if (startsWith(head, "BM"))
        if (auto stream = BmpRowStream::Open(path, file, head))
            return stream;
    return std::make_unique<PictureRows>(ReadPictureFile(path));
}

StereoRows OpenMpoRows(const std::string& path)
{
    FileHandle first = openFile(path);
    const std::vector<std::uint8_t> head = readHead(path, first.get(), 0, JpegHeadBytes);
    if (const auto offset = IndexedSecondImage(head); offset && startsWith(head, JpegSignature)) {
        FileHandle second = openFile(path);
        const std::vector<std::uint8_t> secondHead =
            readHead(path, second.get(), static_cast<long>(*offset), JpegHeadBytes);
        if (startsWith(secondHead, JpegSignature) && JpegOrientation(head) == 1 &&
            JpegOrientation(secondHead) == 1)
            return {jpegRows(path, std::move(first), head),
                    jpegRows(path, std::move(second), secondHead)};
    }
    StereoViews views = ReadMpoFile(path);
    return {std::make_unique<PictureRows>(std::move(views.left)),
            std::make_unique<PictureRows>(std::move(views.right))};
}

} // namespace orva
