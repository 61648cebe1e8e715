#include "core/bmp/BmpRowStream.h"

#include "core/bmp/BmpReader.h"
#include "core/files/LoadError.h"

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace orva {
namespace {

bool streamable(const BmpLayout& layout)
{
    return layout.bitsPerPixel == 24 && layout.compression == BmpCompression::None &&
           !layout.topDown;
}

// Whether the file holds every stored row. A short file is left to the
// whole-picture load, which alone decides what a missing row becomes.
bool complete(std::FILE* file, const BmpLayout& layout)
{
    struct stat status {};
    return ::fstat(::fileno(file), &status) == 0 &&
           std::uint64_t(status.st_size) >=
               layout.pixelDataOffset + std::uint64_t(layout.rowStride) * layout.height;
}

} // namespace

std::unique_ptr<BmpRowStream> BmpRowStream::Open(const std::string& path, FileHandle& file,
                                                 std::span<const std::uint8_t> head)
{
    BmpLayout layout;
    try {
        layout = ReadBmpLayout(head);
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
    band_ = BandMemory(layout_.rowStride * std::size_t(bandRows));
    next_ = first;
    bottomUp_ = bottomUp;
}

void BmpRowStream::ReadRows(std::span<const std::uint8_t*> rows)
{
    const auto count = static_cast<int>(rows.size());
    // Stored rows go up the picture, so a band is stored from its bottom row
    // on, whichever way the mix goes.
    const int bottomStored = layout_.height - 1 - (bottomUp_ ? next_ : next_ + count - 1);
    const auto offset = static_cast<off_t>(layout_.pixelDataOffset +
                                           std::uint64_t(bottomStored) * layout_.rowStride);
    const std::size_t wanted = layout_.rowStride * rows.size();
    std::size_t got = 0;
    while (got < wanted) {
        const ssize_t read =
            ::pread(::fileno(file_.get()), band_.data() + got, wanted - got, offset + off_t(got));
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0)
            throw LoadError::CannotOpen(path_, errno);
        if (read == 0)
            break;
        got += std::size_t(read);
    }
    // The file was complete when opened; one that shrinks meanwhile is cut
    // short, and what it had is not a picture to mix.
    if (got < wanted)
        throw LoadError(LoadErrorKind::Truncated, "pixel data, cut short while it was read", path_);
    for (int i = 0; i < count; ++i)
        rows[i] = band_.data() + layout_.rowStride * std::size_t(bottomUp_ ? i : count - 1 - i);
    next_ += bottomUp_ ? -count : count;
}

} // namespace orva
