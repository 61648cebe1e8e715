#pragma once

#include "core/picture/RowSource.h"
#include "formats/jpeg/JpegSegments.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <vector>

namespace orva {

// A JPEG picture (baseline or progressive; greyscale, colour or CMYK)
// decoded scanline by scanline as it is read, as stored: EXIF orientation is
// not applied. A file whose picture data ends early (at the file's end, at
// an end-of-image or any other marker, or with progressive scans missing,
// which is found before the coefficients' memory is taken), one claiming
// more than it can hold, one with too many scans and a variant libjpeg does
// not decode are refused.
// Throws FormatError, from the constructor for what the header shows.
class JpegRowSource : public RowSource {
public:
    // Reads bytes, which must outlive the source.
    explicit JpegRowSource(std::span<const std::uint8_t> bytes);
    // Reads the file from its current position on; the file must outlive the source.
    explicit JpegRowSource(std::FILE* file);
    ~JpegRowSource() override;

    int Width() const override;
    int Height() const override;
    bool Decodes() const override { return true; }
    // By the largest factor up to most that divides both sides, decoding the
    // file again from its start.
    int DecodeReduced(int most) override;
    void Start(int first, bool bottomUp, int bandRows) override;
    void ReadRows(std::span<const std::uint8_t*> rows) override;
    // Decodes the rows not read and the end of the file, which must be there.
    void Finish() override;
    // The first EXIF block and the ICC profile of the header.
    const PictureMetadata& Metadata() const override { return metadata_; }

private:
    struct Decoder;
    // Reads the header before libjpeg does, for the metadata, the claim and
    // whether the scans can fill the picture (file of size bytes).
    void takeHeader(const JpegBytesAt& bytesAt, std::uint64_t size);
    void readHeader(int reduction);
    void decodeRows(int count);

    std::unique_ptr<Decoder> decoder_;
    // Where the picture starts: bytes, or a file and an offset into it.
    std::span<const std::uint8_t> bytes_;
    std::FILE* file_ = nullptr;
    long fileStart_ = 0;
    std::vector<std::uint8_t> band_;
    std::vector<std::uint8_t> cmykRow_;
    PictureMetadata metadata_;
    bool scansComplete_ = true;
};

} // namespace orva
