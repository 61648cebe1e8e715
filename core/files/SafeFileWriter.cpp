#include "core/files/SafeFileWriter.h"

#include "core/files/TemporaryFileCleanup.h"
#include "core/files/WriteError.h"

#include <cerrno>
#include <filesystem>
#include <random>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace orva {
namespace {

std::string temporaryNameBeside(const std::string& path, unsigned attempt)
{
    static std::mt19937 generator{std::random_device{}()};
    const std::filesystem::path target(path);
    // The target's name is cut so that a name near the system's limit of 255
    // bytes still leaves room for the temporary one's dot, number and suffix.
    const std::string kept = target.filename().string().substr(0, 200);
    const std::string name = "." + kept + "." + std::to_string(generator() ^ attempt) + ".tmp";
    return (target.parent_path() / name).string();
}

} // namespace

SafeFileWriter::SafeFileWriter(std::string path)
    : path_(std::move(path)), target_(ResolveOutputTarget(path_))
{
    int descriptor = -1;
    switch (target_.kind) {
    case OutputTarget::Kind::StandardOutput:
        descriptor = ::dup(STDOUT_FILENO);
        break;
    case OutputTarget::Kind::Stream:
        descriptor = ::open(target_.path.c_str(), O_WRONLY | O_CLOEXEC);
        break;
    case OutputTarget::Kind::NewFile:
    case OutputTarget::Kind::ReplacedFile:
        try {
            openTemporaryFile();
        } catch (const WriteError&) {
            removeTemporaryFile();
            throw;
        }
        return;
    }
    if (descriptor < 0 || !(file_ = ::fdopen(descriptor, "wb"))) {
        const int error = errno;
        if (descriptor >= 0)
            ::close(descriptor);
        throw WriteError(path_, error);
    }
}

void SafeFileWriter::openTemporaryFile()
{
    // O_EXCL never writes through an existing file (or a link planted under
    // the temporary name) and gives a new file the permissions any new file gets.
    // The name is registered before the file is made, so that no signal
    // between the two can leave it behind.
    int descriptor = -1;
    int error = 0;
    for (unsigned attempt = 0; attempt < 16 && descriptor < 0; ++attempt) {
        temporaryPath_ = temporaryNameBeside(target_.path, attempt);
        RegisterTemporaryFile(temporaryPath_.c_str());
        descriptor = ::open(temporaryPath_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        error = errno;
        if (descriptor < 0)
            UnregisterTemporaryFile(temporaryPath_.c_str());
        if (descriptor < 0 && error != EEXIST)
            break;
    }
    if (descriptor < 0) {
        temporaryPath_.clear();
        fail(error);
    }
    file_ = ::fdopen(descriptor, "wb");
    if (!file_) {
        const int error = errno;
        ::close(descriptor);
        fail(error);
    }
    if (target_.kind == OutputTarget::Kind::ReplacedFile)
        keepPermissionsOf(target_);
}

void SafeFileWriter::keepPermissionsOf(const OutputTarget& replaced)
{
    const int descriptor = ::fileno(file_);
    // Only root may give a file away; the group may change where the user
    // belongs to it. Set-id bits are kept only with the owner and group they
    // belong to.
    const bool given = ::fchown(descriptor, replaced.owner, replaced.group) == 0;
    const bool groupKept =
        given || ::fchown(descriptor, static_cast<uid_t>(-1), replaced.group) == 0;
    const bool ownerKept = given || replaced.owner == ::geteuid();
    const mode_t kept = ownerKept && groupKept ? 07777 : 0777;
    if (::fchmod(descriptor, replaced.mode & kept) != 0)
        fail(errno);
}

SafeFileWriter::~SafeFileWriter()
{
    if (committed_)
        return;
    removeTemporaryFile();
}

void SafeFileWriter::removeTemporaryFile()
{
    if (file_)
        std::fclose(file_);
    file_ = nullptr;
    if (temporaryPath_.empty())
        return;
    std::remove(temporaryPath_.c_str());
    UnregisterTemporaryFile(temporaryPath_.c_str());
}

void SafeFileWriter::Write(std::span<const std::uint8_t> bytes)
{
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size())
        fail(errno ? errno : EIO);
}

void SafeFileWriter::Seek(std::uint64_t offset)
{
    if (fseeko(file_, static_cast<off_t>(offset), SEEK_SET) != 0)
        fail(errno);
}

void SafeFileWriter::SetAttribute(const char* name, std::string_view value)
{
    // A file system without such attributes leaves the file unmarked, which
    // only costs a later run the question whether to replace it.
    if (!temporaryPath_.empty())
        ::fsetxattr(::fileno(file_), name, value.data(), value.size(), 0);
}

void SafeFileWriter::Commit()
{
    std::FILE* file = file_;
    file_ = nullptr;
    if (std::fclose(file) != 0)
        fail(errno ? errno : EIO);
    if (temporaryPath_.empty()) {
        committed_ = true;
        return;
    }
    std::error_code error;
    std::filesystem::rename(temporaryPath_, target_.path, error);
    if (error)
        fail(error.value());
    committed_ = true;
    UnregisterTemporaryFile(temporaryPath_.c_str());
}

void SafeFileWriter::fail(int error)
{
    throw WriteError(path_, error);
}

} // namespace orva
