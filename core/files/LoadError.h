#pragma once

#include "core/files/FileError.h"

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

class LoadError : public FileError {
public:
    LoadError(LoadErrorKind kind, std::string detail, std::string file = {}, int systemError = 0);

    // The file cannot be opened or read; the reason is the system's for systemError.
    static LoadError CannotOpen(const std::string& file, int systemError);

    LoadErrorKind kind() const { return kind_; }
    const std::string& detail() const { return detail_; }

private:
    LoadErrorKind kind_;
    std::string detail_;
};

} // namespace orva
