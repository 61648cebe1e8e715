#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

namespace orva {

// How a JPEG result is compressed.
struct JpegSettings {
    int quality = 92;        // 1..100
    bool subsampled = false; // 4:2:0 chroma; 4:4:4 keeps the colour edges an anaglyph lives on
};

// Compresses rows into a baseline JPEG with libjpeg, handing its bytes to an
// output as they are made, a buffer at a time. Its calls come in order:
// Start, the header's segments, every row, Finish. Throws what the output
// throws, std::bad_alloc when libjpeg runs out of memory, and FileError
// naming file with libjpeg's reason for anything else it refuses (a picture
// over 65500 pixels wide or high).
class JpegEncoder {
public:
    using Output = std::function<void(std::span<const std::uint8_t>)>;

    JpegEncoder(Output output, JpegSettings settings, std::string file);
    ~JpegEncoder();

    // The start-of-image marker and the JFIF segment.
    void Start(int width, int height);
    // An EXIF block as an APP1 segment; one over the segment's 64 KB is left out.
    void WriteExif(std::span<const std::uint8_t> block);
    // A segment of the given marker (0xE2 for APP2 …) holding payload.
    void WriteSegment(int marker, std::span<const std::uint8_t> payload);
    // An ICC profile in APP2 segments; one too long for them is left out.
    void WriteIcc(std::span<const std::uint8_t> profile);
    // One row of width pixels, blue, green, red.
    void WriteRow(const std::uint8_t* row);
    // The rest of the file, up to its end-of-image marker, handed to the output.
    void Finish();

    // How many bytes of the file have been made so far, handed out or not.
    std::uint64_t BytesMade() const;

private:
    struct Compressor;
    std::unique_ptr<Compressor> compressor_;
};

} // namespace orva
