#include "core/files/RowSpool.h"

#include "core/files/WriteError.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orva {
namespace {

// Bytes read or written per system call.
constexpr std::size_t BufferBytes = 256 << 10;

std::string temporaryFolder()
{
    const char* folder = std::getenv("TMPDIR");
    return folder && *folder ? folder : "/tmp";
}

// An open descriptor of a new file in folder that has no name, or -1.
int unnamedFile(const std::string& folder)
{
    const int descriptor = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (descriptor >= 0)
        return descriptor;
    // Where the file system has no unnamed files, one is made and its name
    // removed; where that fails too, its reason is the one told.
    std::string name = folder + "/orva3d-rows-XXXXXX";
    const int made = ::mkostemp(name.data(), O_CLOEXEC);
    if (made >= 0)
        ::unlink(name.c_str());
    return made;
}

// Why no file can be made in folder, with what to do; a folder that is there
// but holds no files (/proc) answers "No such file or directory", which would
// be untrue of it.
FileError unusableFolder(const std::string& folder, int error)
{
    struct stat status {};
    const bool isFolder = ::stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
    const std::string reason =
        isFolder && error == ENOENT
            ? "this folder cannot hold temporary files"
            : std::string("no temporary file can be made here: ") + std::strerror(error);
    return FileError(folder, reason + "; set TMPDIR to a folder you can write to", error);
}

} // namespace

RowSpool::RowSpool(std::size_t rowBytes) : rowBytes_(rowBytes), folder_(temporaryFolder())
{
    const int descriptor = unnamedFile(folder_);
    if (descriptor < 0 || !(file_ = FileHandle(::fdopen(descriptor, "w+b")))) {
        const int error = errno;
        if (descriptor >= 0)
            ::close(descriptor);
        throw unusableFolder(folder_, error);
    }
    std::setvbuf(file_.get(), nullptr, _IOFBF, BufferBytes);
}

void RowSpool::Append(const std::uint8_t* row)
{
    errno = 0;
    if (std::fwrite(row, 1, rowBytes_, file_.get()) != rowBytes_)
        fail();
}

void RowSpool::Rewind()
{
    errno = 0;
    if (std::fflush(file_.get()) != 0 || std::fseek(file_.get(), 0, SEEK_SET) != 0)
        fail();
}

void RowSpool::Read(std::uint8_t* rows, int count)
{
    const std::size_t bytes = rowBytes_ * std::size_t(count);
    errno = 0;
    if (std::fread(rows, 1, bytes, file_.get()) != bytes)
        fail();
}

void RowSpool::fail() const
{
    // A file cut short by another program reads as an input/output error.
    throw WriteError(folder_, errno ? errno : EIO);
}

} // namespace orva
