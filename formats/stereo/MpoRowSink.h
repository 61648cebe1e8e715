#pragma once

#include "core/files/SafeFileWriter.h"
#include "core/mix/BandWorker.h"
#include "core/picture/RowSink.h"
#include "formats/jpeg/JpegEncoder.h"

#include <cstdint>
#include <vector>

namespace orva {

// Takes rows that hold the left view's row then the right view's, side by
// side (an odd last column left out), and writes a stereo MPO file: two
// baseline JPEG pictures, left first, each keeping the metadata a JPEG result
// keeps, the first with the MP index in an APP2 segment after its EXIF one.
// Both are compressed band by band at the same time, each on a thread of its
// own: the first straight into the file, its index left blank until the sizes
// are known, the second into memory in the pieces its encoder hands out (so
// it is held once, never copied as it grows), appended when it is whole. A
// file that cannot seek (a pipe) gets the first from memory too. Throws
// WriteError.
class MpoRowSink final : public RowSink {
public:
    MpoRowSink(SafeFileWriter& file, JpegSettings settings);

    void SetMetadata(const PictureMetadata& metadata) override { metadata_ = metadata; }
    // width: both views' rows, side by side; height: a view's.
    void Begin(int width, int height) override;
    void WriteRows(int top, int count, const std::uint8_t* band, std::size_t stride) override;
    void Finish() override;

private:
    SafeFileWriter& file_;
    std::vector<std::uint8_t> firstBytes_; // when the file cannot seek
    std::vector<std::vector<std::uint8_t>> secondPieces_;
    std::uint64_t secondSize_ = 0;
    JpegEncoder first_;
    JpegEncoder second_;
    PictureMetadata metadata_;
    std::size_t viewBytes_ = 0;
    std::uint64_t indexAt_ = 0; // where the first picture's MP index payload starts
    // Compresses the second picture's rows; stops before the encoders go.
    BandWorker secondEncoder_;
};

} // namespace orva
