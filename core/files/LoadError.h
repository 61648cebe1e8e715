#pragma once

#include <stdexcept>
#include <string>

namespace orva {

// Why a picture could not be loaded. The desktop program words each kind in
// its own language; the English text of what() is for the command line.
enum class LoadErrorKind {
    WrongExtension, // detail: the extension, e.g. ".png"
    CannotOpen,     // detail: the operating system's reason
    Truncated,      // detail: the part of the file that is cut short
    NotBitmap,      // detail: which check failed
    Unsupported,    // detail: the variant that is not read
    TooLarge,       // detail: the claimed size
};

class LoadError : public std::runtime_error {
public:
    LoadError(LoadErrorKind kind, std::string detail, std::string file = {}, int systemError = 0);

    LoadErrorKind kind() const { return kind_; }
    const std::string& detail() const { return detail_; }
    // The file that failed; empty when the bytes did not come from a file.
    const std::string& file() const { return file_; }
    // The operating system's error number of a CannotOpen error, 0 otherwise.
    int systemError() const { return systemError_; }

    LoadError withFile(std::string file) const
    {
        return LoadError(kind_, detail_, std::move(file), systemError_);
    }

private:
    LoadErrorKind kind_;
    std::string detail_;
    std::string file_;
    int systemError_;
};

// A file operation of the writer failed; carries the operating system's
// error number so that a caller can word the reason itself.
class WriteError : public std::runtime_error {
public:
    WriteError(std::string file, int systemError);

    const std::string& file() const { return file_; }
    int systemError() const { return systemError_; }

private:
    std::string file_;
    int systemError_;
};

} // namespace orva
