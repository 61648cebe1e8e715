/*
 * Loads files into memory under a limit that the caller's check derives from the first bytes.
 * ReadFileBytes reads the head, asks the check how far to go, then reads the rest into the same
 * vector. RegularFileHead only peeks at the head and answers failure with an empty vector instead
 * of an exception.
 */
#include "core/files/FileBytes.h"

#include "core/files/LoadError.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orva {
namespace {

class Descriptor {
public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    ~Descriptor() { ::close(descriptor_); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return descriptor_; }

private:
    int descriptor_;
};

// Appends what the file gives until bytes holds limit bytes or the file ends.
void readUpTo(const Descriptor& file, const std::string& path, std::vector<std::uint8_t>& bytes,
              std::uint64_t limit)
{
    constexpr std::size_t Chunk = std::size_t(1) << 20;
    while (bytes.size() < limit) {
        const std::size_t at = bytes.size();
        // Growing by at most 1 MiB a time keeps memory close to what has really arrived, however
        // high the limit.
        const std::size_t wanted = std::min<std::uint64_t>(limit - at, Chunk);
        bytes.resize(at + wanted);
        const ssize_t got = ::read(file.get(), bytes.data() + at, wanted);
        if (got < 0 && errno == EINTR) {
            // Drops the unfilled tail, so that the size again equals the bytes read and the next
            // round continues there.
            bytes.resize(at);
            continue;
        }
        if (got < 0)
            throw LoadError::CannotOpen(path, errno);
        bytes.resize(at + static_cast<std::size_t>(got));
        if (got == 0)
            return;
    }
}

} // namespace

std::vector<std::uint8_t> ReadFileBytes(const std::string& path, FileSizeCheck check)
{
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0)
        throw LoadError::CannotOpen(path, errno);
    struct stat status {};
    if (::fstat(file.get(), &status) != 0)
        throw LoadError::CannotOpen(path, errno);
    if (S_ISDIR(status.st_mode))
        throw LoadError::CannotOpen(path, EISDIR);
    // Stays empty for pipes and devices, whose st_size does not tell how much they will deliver.
    std::optional<std::uint64_t> size;
    if (S_ISREG(status.st_mode))
        size = static_cast<std::uint64_t>(status.st_size);

    std::vector<std::uint8_t> bytes;
    bytes.reserve(size ? std::min<std::uint64_t>(*size, FileHeadBytes) : FileHeadBytes);
    readUpTo(file, path, bytes, FileHeadBytes);
    std::uint64_t limit = check(bytes, size);
    // A header claiming 10 MB in a 1 MB file leads to reading 1 MB. A limit below the head's
    // length does not shorten what was already read.
    if (size)
        limit = std::min(limit, *size);
    if (limit > bytes.size()) {
        if (size)
            bytes.reserve(limit);
        readUpTo(file, path, bytes, limit);
    }
    // Only a throw matters in this second call; the limit it returns is dropped.
    if (!size)
        check(std::span(bytes).first(std::min(bytes.size(), FileHeadBytes)), bytes.size());
    return bytes;
}

std::vector<std::uint8_t> RegularFileHead(const std::string& path)
{
    // A pipe is not even opened: a reader that comes and goes would set free
    // a writer waiting for the real one, and end it with a broken pipe.
    struct stat named {};
    if (::stat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode))
        return {};
    // The name may have come to mean a pipe since the stat above: O_NONBLOCK keeps open from
    // waiting for a writer, and the fstat below looks at what was really opened.
    const int opened = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (opened < 0)
        return {};
    const Descriptor descriptor(opened);
    struct stat status {};
    if (::fstat(descriptor.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return {};
    std::vector<std::uint8_t> head(FileHeadBytes);
    const ssize_t read = ::pread(descriptor.get(), head.data(), head.size(), 0);
    head.resize(read > 0 ? static_cast<std::size_t>(read) : 0);
    return head;
}

} // namespace orva
