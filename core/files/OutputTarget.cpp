#include "core/files/OutputTarget.h"

#include "core/files/WriteError.h"

#include <cerrno>
#include <climits>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orva {
namespace {

// The kernel's own limit on links followed in one name.
constexpr int MostLinksFollowed = 40;

std::string linkContent(const std::string& link, const std::string& named)
{
    std::vector<char> buffer(PATH_MAX);
    const ssize_t length = ::readlink(link.c_str(), buffer.data(), buffer.size());
    if (length < 0 || static_cast<std::size_t>(length) == buffer.size())
        throw WriteError(named, length < 0 ? errno : ENAMETOOLONG);
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

OutputTarget existingRegularFile(const std::string& path, const struct stat& status,
                                 const std::string& named)
{
    // Permission bits do not stop root, so a file nobody may write is refused
    // by its mode as well, as a read-only file the user meant to keep.
    if ((status.st_mode & 0222) == 0 || ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)
        throw WriteError(named, EACCES);
    return {OutputTarget::Kind::ReplacedFile, path, status.st_mode & 07777, status.st_uid,
            status.st_gid};
}

} // namespace

OutputTarget ResolveOutputTarget(const std::string& path)
{
    if (path == "-")
        return {OutputTarget::Kind::StandardOutput, path};
    if (path.empty())
        throw WriteError(path, ENOENT);
    // What the name leads to: a device or pipe is written into through the
    // name itself, which also serves names like /dev/stdout whose link
    // content is no path.
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0) {
        if (S_ISDIR(status.st_mode))
            throw WriteError(path, EISDIR);
        if (!S_ISREG(status.st_mode))
            return {OutputTarget::Kind::Stream, path};
    } else if (errno != ENOENT) {
        throw WriteError(path, errno);
    }
    // A regular file or nothing at all: walk the links to the name that is
    // replaced or created, so that a dangling link creates its target.
    std::string current = path;
    for (int followed = 0; followed <= MostLinksFollowed; ++followed) {
        if (::lstat(current.c_str(), &status) != 0) {
            if (errno != ENOENT)
                throw WriteError(path, errno);
            return {OutputTarget::Kind::NewFile, current};
        }
        if (S_ISREG(status.st_mode))
            return existingRegularFile(current, status, path);
        if (!S_ISLNK(status.st_mode)) // changed since the look above
            throw WriteError(path, S_ISDIR(status.st_mode) ? EISDIR : EEXIST);
        const std::filesystem::path content = linkContent(current, path);
        current = content.is_absolute()
                      ? content.string()
                      : (std::filesystem::path(current).parent_path() / content).string();
    }
    throw WriteError(path, ELOOP);
}

} // namespace orva
