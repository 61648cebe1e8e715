#include "formats/PictureInput.h"

#include "core/files/LoadError.h"
#include "core/picture/PictureRows.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include <sys/stat.h>

namespace orva {
namespace {

FileHandle openFile(const std::string& path)
{
    FileHandle file(std::fopen(path.c_str(), "rb"));
    if (!file)
        throw LoadError::CannotOpen(path, errno);
    return file;
}

// Up to FileHeadBytes bytes from offset on; the file is left at offset.
std::vector<std::uint8_t> readHead(const std::string& path, std::FILE* file, std::uint64_t offset)
{
    std::vector<std::uint8_t> head(FileHeadBytes);
    if (std::fseek(file, static_cast<long>(offset), SEEK_SET) != 0)
        throw LoadError::CannotOpen(path, errno);
    head.resize(std::fread(head.data(), 1, head.size(), file));
    if (std::ferror(file) || std::fseek(file, static_cast<long>(offset), SEEK_SET) != 0)
        throw LoadError::CannotOpen(path, errno ? errno : EIO);
    return head;
}

PictureInput regularFileAt(const std::string& path, std::uint64_t offset, std::uint64_t fileSize)
{
    PictureInput input;
    input.path = path;
    input.file = openFile(path);
    auto head =
        std::make_shared<const std::vector<std::uint8_t>>(readHead(path, input.file.get(), offset));
    input.head = *head;
    input.bytes = std::move(head);
    input.size = fileSize - std::min(offset, fileSize);
    return input;
}

// A source that reads an open file or bytes, which it keeps, and names the
// file in its errors.
class InputRows : public RowSource {
public:
    InputRows(PictureInput input, std::unique_ptr<RowSource> rows)
        : input_(std::move(input)), rows_(std::move(rows))
    {
    }

    int Width() const override { return rows_->Width(); }
    int Height() const override { return rows_->Height(); }
    bool ReadsBottomUp() const override { return rows_->ReadsBottomUp(); }
    bool Decodes() const override { return rows_->Decodes(); }
    int DecodeReduced(int most) override
    {
        return Naming(input_.path, [&] { return rows_->DecodeReduced(most); });
    }
    void Start(int first, bool bottomUp, int bandRows) override
    {
        Naming(input_.path, [&] { rows_->Start(first, bottomUp, bandRows); });
    }
    void ReadRows(std::span<const std::uint8_t*> rows) override
    {
        Naming(input_.path, [&] { rows_->ReadRows(rows); });
    }
    void Finish() override
    {
        Naming(input_.path, [&] { rows_->Finish(); });
    }
    const PictureMetadata& Metadata() const override { return rows_->Metadata(); }

private:
    PictureInput input_;
    std::unique_ptr<RowSource> rows_;
};

} // namespace

PictureInput ReadPictureInput(const std::string& path, FileSizeCheck check)
{
    auto bytes = std::make_shared<const std::vector<std::uint8_t>>(
        Naming(path, [&] { return ReadFileBytes(path, check); }));
    PictureInput input;
    input.path = path;
    input.head = *bytes;
    input.size = bytes->size();
    input.bytes = std::move(bytes);
    return input;
}

PictureInput OpenPictureInput(const std::string& path, FileSizeCheck check)
{
    // A pipe or device is read once, whole and within what its header claims.
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode))
        return ReadPictureInput(path, check);
    PictureInput input = regularFileAt(path, 0, std::uint64_t(status.st_size));
    // What the header claims must fit the file before anything is decoded.
    Naming(path, [&] { return check(input.head, input.size); });
    return input;
}

PictureInput PictureInputAt(const PictureInput& whole, std::uint64_t offset, std::uint64_t end)
{
    if (whole.file)
        return regularFileAt(whole.path, offset, whole.size);
    PictureInput part;
    part.path = whole.path;
    const std::uint64_t stop = std::min<std::uint64_t>(end, whole.head.size());
    const std::uint64_t start = std::min(offset, stop);
    part.head = whole.head.subspan(start, stop - start);
    part.size = part.head.size();
    part.bytes = whole.bytes;
    return part;
}

std::unique_ptr<RowSource> DecodedRows(PictureInput input, std::unique_ptr<RowSource> decoder)
{
    if (!input.file)
        return std::make_unique<PictureRows>(
            Naming(input.path, [&] { return ReadAllRows(*decoder); }), decoder->Metadata());
    return std::make_unique<InputRows>(std::move(input), std::move(decoder));
}

} // namespace orva
