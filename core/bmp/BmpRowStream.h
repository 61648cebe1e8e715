#pragma once

#include "core/bmp/BmpLayout.h"
#include "core/files/FileHandle.h"
#include "core/picture/BandMemory.h"
#include "core/picture/RowSource.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace orva {

// A BMP file whose pixel rows are read straight from the file, a band at a
// time: an uncompressed 24-bit picture stored bottom-up whose file holds all
// its pixel data. Bottom-up is the order a written BMP needs, so a mix of two
// such files into a BMP reads each file straight through; read from the top
// down, each band is one read further back in the file.
class BmpRowStream : public RowSource {
public:
    // The regular file at path, already open as file, whose first bytes are
    // head, as a stream that keeps the file; or nothing, with the file left
    // where it was, when it is of another kind or anything about it is wrong.
    // The whole-picture load is then the one to read it, and to word its
    // error. The stream reads the file by position, not through the handle's
    // buffer.
    static std::unique_ptr<BmpRowStream> Open(const std::string& path, FileHandle& file,
                                              std::span<const std::uint8_t> head);

    int Width() const override { return layout_.width; }
    int Height() const override { return layout_.height; }
    bool ReadsBottomUp() const override { return true; }
    void Start(int first, bool bottomUp, int bandRows) override;
    // Throws LoadError: CannotOpen with the system's reason when reading
    // fails, Truncated when the file has shrunk since it was opened.
    void ReadRows(std::span<const std::uint8_t*> rows) override;

private:
    BmpRowStream(FileHandle file, const BmpLayout& layout, std::string path);

    FileHandle file_;
    BmpLayout layout_;
    std::string path_;
    BandMemory band_;
    int next_ = 0; // the next row to read, counted from the top
    bool bottomUp_ = true;
};

} // namespace orva
