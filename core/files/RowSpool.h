#pragma once

#include "core/files/FileHandle.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace orva {

// Rows of one length put aside in a temporary file and read back in the
// order they came. The file has no name (or loses it at once where the
// system cannot make one without), so nothing is left behind however the
// program ends; it lies in $TMPDIR, else /tmp. Throws FileError naming that
// folder, and saying to set TMPDIR, when the file cannot be made there; and
// WriteError when it cannot be written or read back.
class RowSpool {
public:
    explicit RowSpool(std::size_t rowBytes);

    void Append(const std::uint8_t* row);
    // Goes back to the first row, for reading.
    void Rewind();
    // Reads the next count rows into rows, one after the other.
    void Read(std::uint8_t* rows, int count);

private:
    [[noreturn]] void fail() const;

    std::size_t rowBytes_;
    std::string folder_;
    FileHandle file_;
};

} // namespace orva
