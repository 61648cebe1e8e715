#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace orva {

// A file that could not be read, decoded or written. what() is the reason in
// English, as the command line prints it after the file's name; the desktop
// program words the kinds it knows in its own language.
class FileError : public std::runtime_error {
public:
    FileError(std::string file, const std::string& reason, int systemError = 0)
        : std::runtime_error(reason), file_(std::move(file)), reason_(reason),
          systemError_(systemError)
    {
    }

    // The reason whole: what() ends at a NUL byte, which a reason quoting a
    // file's content may hold.
    const std::string& reason() const { return reason_; }

    // The file concerned; empty while the error comes from bytes or pictures
    // not yet tied to a file.
    const std::string& file() const { return file_; }
    // Named by whoever knows the file, on the error's way out.
    void SetFile(std::string file) { file_ = std::move(file); }

    // The operating system's error number when the system refused the file, 0 otherwise.
    int systemError() const { return systemError_; }

private:
    std::string file_;
    std::string reason_;
    int systemError_;
};

} // namespace orva
