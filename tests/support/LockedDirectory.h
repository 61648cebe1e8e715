#pragma once

#include <filesystem>
#include <string>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace orva::testing_support {

// Makes a directory refuse new entries for as long as it lives. Permission
// bits alone do not stop root, so where the filesystem has it the directory
// is also marked immutable (what chattr +i does), which stops root too.
// Tests ask locked() and skip when neither worked.
class LockedDirectory {
public:
    explicit LockedDirectory(std::filesystem::path path) : path_(std::move(path))
    {
        std::filesystem::permissions(path_,
                                     std::filesystem::perms::owner_write |
                                         std::filesystem::perms::group_write |
                                         std::filesystem::perms::others_write,
                                     std::filesystem::perm_options::remove);
        immutable_ = setImmutable(true);
        const std::filesystem::path probe = path_ / ".probe";
        const int fd = ::open(probe.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0644);
        locked_ = fd < 0;
        if (fd >= 0) {
            ::close(fd);
            ::unlink(probe.c_str());
        }
    }
    ~LockedDirectory()
    {
        if (immutable_)
            setImmutable(false);
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add, ignored);
    }
    LockedDirectory(const LockedDirectory&) = delete;
    LockedDirectory& operator=(const LockedDirectory&) = delete;

    bool locked() const { return locked_; }
    static constexpr const char* SkipReason =
        "this filesystem lets the current user create files in a directory without write "
        "permission and has no immutable attribute";

private:
    bool setImmutable(bool on) const
    {
        const int fd = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY);
        if (fd < 0)
            return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
    }

    std::filesystem::path path_;
    bool immutable_ = false;
    bool locked_ = false;
};

} // namespace orva::testing_support
