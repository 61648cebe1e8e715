#pragma once

#include "core/picture/PictureMetadata.h"

#include <cstddef>
#include <cstdint>

namespace orva {

// Where the mixed rows of a result go: a file writer that stores them as they
// come. Rows are given a band at a time, each band contiguous in the order
// the file stores rows (StoresBottomUp()), every row stride bytes long of
// which the first 3 × width are blue, green, red and the rest zero.
class RowSink {
public:
    virtual ~RowSink() = default;

    // Whether the file stores the bottom row first.
    virtual bool StoresBottomUp() const { return false; }
    // Whether bands may come in any order, each put in its place in the file
    // (a BMP file that can seek).
    virtual bool PlacesBandsAnywhere() const { return false; }
    // Whether the rows are shown as they come, the program's events running
    // between them: such a sink holds the whole picture, and gets one row per
    // band, from the top down, made in its place (RowPlace), on the thread
    // that mixes; it may stop the mix.
    virtual bool ShowsEachRow() const { return false; }
    // Where a sink that shows each row keeps row row (3 × width bytes), the
    // place where the row is made before WriteRows gives it.
    virtual std::uint8_t* RowPlace(int /*row*/) { return nullptr; }
    // Asked before each band when the sink shows each row: true ends the mix
    // there, the rest of the rows unwritten and Finish not called.
    virtual bool StopRequested() { return false; }

    // What the file keeps besides the pixels, given before Begin; a format
    // with no place for it ignores it. Blocks the format cannot hold, or that
    // are damaged, are left out without a word: the pixels are the result.
    virtual void SetMetadata(const PictureMetadata&) {}

    // Called once before any rows, with the picture's size.
    virtual void Begin(int width, int height) = 0;
    // Rows top .. top + count − 1 (counted from the top), in stored order.
    // A sink that stores top-down gets its bands from the top down; one that
    // stores bottom-up may get them in either order.
    virtual void WriteRows(int top, int count, const std::uint8_t* band, std::size_t stride) = 0;
    // Called once after the last rows: writes whatever completes the file.
    virtual void Finish() = 0;
};

} // namespace orva
