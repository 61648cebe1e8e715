#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace orva {

// One marker segment of a JPEG header: its marker byte (0xE1 for APP1 …) and
// its payload, the bytes after the two length bytes.
struct JpegSegment {
    std::uint8_t marker = 0;
    std::size_t payloadOffset = 0;
    std::span<const std::uint8_t> payload;
};

// Puts bytes of a JPEG file from offset on into the start of into, and says
// how many it gave: none only where the file ends.
using JpegBytesAt = std::function<std::size_t(std::uint64_t offset, std::span<std::uint8_t> into)>;

// Where a segment stands in a file read through JpegBytesAt.
struct JpegSegmentPlace {
    std::uint8_t marker = 0;
    std::uint64_t payloadOffset = 0;
    std::size_t payloadSize = 0;
};

// Walks a JPEG file's segments the way libjpeg finds them, reading it
// forwards through a small buffer, so that a file of any size costs no more
// memory than the payloads asked for.
class JpegMarkerWalk {
public:
    explicit JpegMarkerWalk(JpegBytesAt bytesAt);

    // The next segment with a length, from the start-of-image marker on:
    // bytes that are not a marker, fill bytes and markers without a length
    // are skipped. Nothing where the file ends or is cut short, where it
    // does not start with a start-of-image marker, and at another
    // start-of-image or an end-of-image marker.
    std::optional<JpegSegmentPlace> Next();
    // The payload of a segment Next gave.
    std::vector<std::uint8_t> Payload(const JpegSegmentPlace& segment) const;
    // After a start of scan: skips its entropy-coded data, restart markers
    // included, up to the next other marker or the file's end, and says how
    // many bytes it skipped.
    std::uint64_t SkipScanData();
    // The offset of the first byte not yet walked.
    std::uint64_t Offset() const { return at_; }

private:
    // The byte at offset, or nothing past the file's end.
    std::optional<std::uint8_t> byteAt(std::uint64_t offset);
    // The offset of the first 0xFF byte from offset on, or of the file's end.
    std::uint64_t nextFillByte(std::uint64_t offset);

    JpegBytesAt bytesAt_;
    std::vector<std::uint8_t> buffer_;
    std::uint64_t bufferStart_ = 0;
    std::uint64_t at_ = 0;
    bool started_ = false;
};

// JpegBytesAt over bytes held in memory, which must outlive it.
JpegBytesAt JpegBytesIn(std::span<const std::uint8_t> bytes);

// The segments from the start-of-image marker up to and including the start
// of the scan, found the way libjpeg finds markers: bytes between segments
// that are not a marker are skipped, as are fill bytes and markers without a
// length. Stops quietly where the header is cut short or the image ends:
// what it returns is whatever was whole before that point.
std::vector<JpegSegment> JpegHeaderSegments(std::span<const std::uint8_t> file);

// The frame header libjpeg takes (the first start-of-frame segment before the
// scan), or nothing when the header ends first.
std::optional<JpegSegment> JpegFrameSegment(std::span<const std::uint8_t> file);

// Whether a marker starts a frame: C0..CF except C4 (Huffman tables), C8
// (reserved) and CC (arithmetic coding conditions).
bool IsStartOfFrame(std::uint8_t marker);

// Of a start-of-frame marker: whether its picture is progressive (C2, C6,
// CA, CE), and whether arithmetic-coded (C9 on) rather than Huffman-coded.
bool IsProgressiveFrame(std::uint8_t marker);
bool IsArithmeticCodedFrame(std::uint8_t marker);

// Where the JPEG image that starts at offset 0 ends: just past its
// end-of-image marker, or file.size() when there is none. Skips the header's
// segments so that a thumbnail inside one is not taken for the end.
std::size_t JpegImageEnd(std::span<const std::uint8_t> file);

} // namespace orva
