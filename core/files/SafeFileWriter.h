#pragma once

#include "core/files/OutputTarget.h"

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

namespace orva {

// Writes a file under a temporary name in the target's directory and puts it
// in place with one rename, so readers never see a half-written file and a
// failure (or a signal that ends the process) leaves an existing file untouched. The
// replaced file keeps its permissions and, where allowed, its owner; a link
// stays and its target is replaced. A device or pipe is written into rather
// than replaced, and the name "-" is standard output. Throws WriteError.
class SafeFileWriter {
public:
    explicit SafeFileWriter(std::string path);
    ~SafeFileWriter(); // removes the temporary file unless Commit succeeded

    SafeFileWriter(const SafeFileWriter&) = delete;
    SafeFileWriter& operator=(const SafeFileWriter&) = delete;

    void Write(std::span<const std::uint8_t> bytes);
    // The next Write goes to offset bytes from the file's start; a file
    // written out of order (a BMP's rows mixed from the top down) is laid
    // out this way.
    void Seek(std::uint64_t offset);
    // Gives the file the extended attribute name ("user.…") holding value,
    // where its file system keeps such attributes; a device, a pipe or
    // standard output gets none.
    void SetAttribute(const char* name, std::string_view value);
    // Whether Seek works: a regular file can, a pipe or standard output cannot.
    bool CanSeek() const { return !temporaryPath_.empty(); }
    void Commit();

    // The name the file was given, for messages.
    const std::string& Path() const { return path_; }

private:
    void openTemporaryFile();
    void keepPermissionsOf(const OutputTarget& replaced);
    void removeTemporaryFile(); // and closes the file, when not committed
    [[noreturn]] void fail(int error);

    std::string path_; // as the caller named it, for messages
    OutputTarget target_;
    std::string temporaryPath_; // empty when writing straight into the target
    std::FILE* file_ = nullptr;
    bool committed_ = false;
};

} // namespace orva
