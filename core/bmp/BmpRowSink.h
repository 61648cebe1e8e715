#pragma once

#include "core/files/SafeFileWriter.h"
#include "core/picture/RowSink.h"

#include <vector>

namespace orva {

// Writes mixed rows as an uncompressed, bottom-up 24-bit BMP file, the bytes
// WriteBmpFile writes for the same picture. Bands that come from the top
// down are put in their place in the file, or, where the file cannot seek (a
// pipe, standard output), held until the rows below them are written.
// Throws WriteError.
class BmpRowSink : public RowSink {
public:
    explicit BmpRowSink(SafeFileWriter& file) : file_(file) {}

    bool StoresBottomUp() const override { return true; }
    bool PlacesBandsAnywhere() const override { return file_.CanSeek(); }
    void Begin(int width, int height) override;
    void WriteRows(int top, int count, const std::uint8_t* band, std::size_t stride) override;
    void Finish() override;

private:
    SafeFileWriter& file_;
    int height_ = 0;
    int nextStored_ = 0; // the stored row the file position is at
    std::size_t stride_ = 0;
    // Rows from nextStored_ on that came before their turn, for a file that
    // cannot seek; empty until one does.
    std::vector<std::uint8_t> held_;
};

} // namespace orva
