#pragma once

#include "core/bmp/BmpLayout.h"
#include "core/files/FileHandle.h"

#include <cstdint>
#include <optional>
#include <string>

namespace orva {

// A BMP file whose pixel rows are read straight from the file, a few at a
// time, in the order they are stored: an uncompressed 24-bit picture stored
// bottom-up whose file holds all its pixel data. Bottom-up is the order a
// written result needs, so a mix from two such files holds only a band of
// rows at any moment.
class BmpRowStream {
public:
    // The file as a stream, or nothing when its content is of another kind,
    // it is not a regular file, or anything about it is wrong. The whole-picture load is then the
    // one to read it, and to word its error.
    static std::optional<BmpRowStream> Open(const std::string& path);

    int Width() const { return layout_.width; }
    int Height() const { return layout_.height; }
    // Bytes per stored row, padding included.
    std::size_t RowStride() const { return layout_.rowStride; }

    // The next read starts at stored row row; row 0 is the picture's bottom row.
    void SeekRow(int row);
    // Reads the next rows stored rows into buffer, RowStride() bytes each.
    // Throws LoadError (CannotOpen) with the system's reason when reading fails.
    void ReadRows(std::uint8_t* buffer, int rows);

private:
    BmpRowStream(FileHandle file, const BmpLayout& layout, std::string path);

    FileHandle file_;
    BmpLayout layout_;
    std::string path_;
};

} // namespace orva
