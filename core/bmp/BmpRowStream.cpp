#include "core/bmp/BmpRowStream.h"

#include "core/bmp/BmpReader.h"
#include "core/files/LoadError.h"

#include <algorithm>
#include <cerrno>
#include <vector>

#include <sys/stat.h>

namespace orva {
namespace {

// Enough for the largest headers and colour table a 24-bit file carries; a
// file that needs more is left to the whole-picture load.
constexpr std::size_t HeaderProbeBytes = 4096;

bool streamable(const BmpLayout& layout)
{
    return layout.bitsPerPixel == 24 && layout.compression == BmpCompression::None &&
           !layout.topDown;
}

// Whether the file holds every stored row. A short file is left to the
// whole-picture load, which alone decides what a missing row becomes.
bool complete(std::FILE* file, const BmpLayout& layout)
{
    if (std::fseek(file, 0, SEEK_END) != 0)
        return false;
    const long size = std::ftell(file);
    return size >= 0 &&
           std::uint64_t(size) >= layout.pixelDataOffset + std::uint64_t(layout.rowStride) *
                                                               std::uint64_t(layout.height);
}

} // namespace

std::unique_ptr<BmpRowStream> BmpRowStream::Open(const std::string& path)
{
    // A pipe cannot be read twice, so what is not a regular file is left,
    // not even opened, to the whole-picture load.
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return nullptr;
    FileHandle file(std::fopen(path.c_str(), "rb"));
    if (!file)
        return nullptr;
    // Rows are read in large blocks straight into their buffers; a stdio
    // buffer would only copy them once more.
    std::setvbuf(file.get(), nullptr, _IONBF, 0);
    std::vector<std::uint8_t> header(HeaderProbeBytes);
    header.resize(std::fread(header.data(), 1, header.size(), file.get()));
    BmpLayout layout;
    try {
        layout = ReadBmpLayout(header);
    } catch (const LoadError&) {
        return nullptr;
    }
    if (!streamable(layout) || !complete(file.get(), layout))
        return nullptr;
    return std::unique_ptr<BmpRowStream>(new BmpRowStream(std::move(file), layout, path));
}

BmpRowStream::BmpRowStream(FileHandle file, const BmpLayout& layout, std::string path)
    : file_(std::move(file)), layout_(layout), path_(std::move(path))
{
}

void BmpRowStream::Start(int first, bool bottomUp, int bandRows)
{
    // Not cleared first: every read fills what it uses.
    band_ =
        std::make_unique_for_overwrite<std::uint8_t[]>(layout_.rowStride * std::size_t(bandRows));
    next_ = first;
    bottomUp_ = bottomUp;
    if (bottomUp)
        seekStoredRow(layout_.height - 1 - first);
}

void BmpRowStream::ReadRows(std::span<const std::uint8_t*> rows)
{
    const auto count = static_cast<int>(rows.size());
    // Stored rows go up the picture, so a band read downwards is stored
    // backwards: its bottom row comes first.
    if (!bottomUp_)
        seekStoredRow(layout_.height - next_ - count);
    const std::size_t wanted = layout_.rowStride * rows.size();
    const std::size_t got = std::fread(band_.get(), 1, wanted, file_.get());
    if (std::ferror(file_.get()))
        throw LoadError::CannotOpen(path_, errno ? errno : EIO);
    // The file was complete when opened; should it shrink meanwhile, what is gone reads as black.
    std::fill(band_.get() + got, band_.get() + wanted, 0);
    for (int i = 0; i < count; ++i)
        rows[i] = band_.get() + layout_.rowStride * std::size_t(bottomUp_ ? i : count - 1 - i);
    next_ += bottomUp_ ? -count : count;
}

void BmpRowStream::seekStoredRow(int row)
{
    const auto offset =
        static_cast<long>(layout_.pixelDataOffset + std::uint64_t(row) * layout_.rowStride);
    if (std::fseek(file_.get(), offset, SEEK_SET) != 0)
        throw LoadError::CannotOpen(path_, errno);
}

} // namespace orva
