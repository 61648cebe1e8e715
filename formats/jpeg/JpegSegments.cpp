#include "formats/jpeg/JpegSegments.h"

#include <algorithm>
#include <cstring>

namespace orva {
namespace {

constexpr std::uint8_t StartOfScan = 0xDA;
constexpr std::uint8_t StartOfImage = 0xD8;
constexpr std::uint8_t EndOfImage = 0xD9;

// A stuffed zero (FF 00) is no marker; TEM and the restart markers have no length.
bool withoutLength(std::uint8_t marker)
{
    return marker == 0x00 || marker == 0x01 || (marker & 0xF8) == 0xD0;
}

constexpr std::size_t WalkBufferBytes = 64 * 1024;

// Offset of the first byte after the header segments (the scan's payload),
// or file.size() when the header does not reach a scan.
std::size_t walkHeader(std::span<const std::uint8_t> file, std::vector<JpegSegment>* segments)
{
    JpegMarkerWalk walk(JpegBytesIn(file));
    while (const std::optional<JpegSegmentPlace> place = walk.Next()) {
        if (segments)
            segments->push_back({place->marker, place->payloadOffset,
                                 file.subspan(place->payloadOffset, place->payloadSize)});
        if (place->marker == StartOfScan)
            return walk.Offset();
    }
    return file.size();
}

} // namespace

JpegMarkerWalk::JpegMarkerWalk(JpegBytesAt bytesAt) : bytesAt_(std::move(bytesAt)) {}

std::optional<std::uint8_t> JpegMarkerWalk::byteAt(std::uint64_t offset)
{
    if (offset < bufferStart_ || offset - bufferStart_ >= buffer_.size()) {
        buffer_.resize(WalkBufferBytes);
        buffer_.resize(bytesAt_(offset, buffer_));
        bufferStart_ = offset;
        if (buffer_.empty())
            return std::nullopt;
    }
    return buffer_[offset - bufferStart_];
}

std::uint64_t JpegMarkerWalk::nextFillByte(std::uint64_t offset)
{
    while (byteAt(offset)) {
        const std::uint8_t* from = buffer_.data() + (offset - bufferStart_);
        const auto* found = static_cast<const std::uint8_t*>(
            std::memchr(from, 0xFF, std::size_t(buffer_.data() + buffer_.size() - from)));
        if (found)
            return bufferStart_ + std::uint64_t(found - buffer_.data());
        offset = bufferStart_ + buffer_.size();
    }
    return offset;
}

std::optional<JpegSegmentPlace> JpegMarkerWalk::Next()
{
    if (!started_) {
        started_ = true;
        if (byteAt(0) != 0xFF || byteAt(1) != StartOfImage)
            return std::nullopt;
        at_ = 2;
    }
    while (byteAt(at_ + 3)) {
        // Bytes that are not a marker, passed over at once.
        if (*byteAt(at_) != 0xFF) {
            at_ = nextFillByte(at_);
            continue;
        }
        const std::uint8_t marker = *byteAt(at_ + 1);
        // A fill byte before a marker.
        if (marker == 0xFF) {
            ++at_;
            continue;
        }
        if (withoutLength(marker)) {
            at_ += 2;
            continue;
        }
        if (marker == StartOfImage || marker == EndOfImage)
            return std::nullopt;
        const std::size_t length = std::size_t{*byteAt(at_ + 2)} << 8 | *byteAt(at_ + 3);
        // libjpeg skips nothing more after a length below 2.
        if (length < 2) {
            at_ += 4;
            continue;
        }
        // The segment's last byte must be in the file.
        if (!byteAt(at_ + 1 + length))
            return std::nullopt;
        const JpegSegmentPlace place{marker, at_ + 4, length - 2};
        at_ += 2 + length;
        return place;
    }
    return std::nullopt;
}

std::vector<std::uint8_t> JpegMarkerWalk::Payload(const JpegSegmentPlace& segment) const
{
    std::vector<std::uint8_t> payload(segment.payloadSize);
    std::size_t got = 0;
    while (got < payload.size()) {
        const std::size_t more =
            bytesAt_(segment.payloadOffset + got, std::span(payload).subspan(got));
        if (more == 0)
            break;
        got += more;
    }
    payload.resize(got);
    return payload;
}

std::uint64_t JpegMarkerWalk::SkipScanData()
{
    const std::uint64_t start = at_;
    // Only a 0xFF byte can end the data.
    while (byteAt(at_ = nextFillByte(at_))) {
        const std::optional<std::uint8_t> next = byteAt(at_ + 1);
        if (!next) {
            ++at_;
            break;
        }
        // A stuffed zero or a restart marker belongs to the data; a fill
        // byte may stand before the marker that ends it.
        if (*next == 0x00 || (*next & 0xF8) == 0xD0)
            at_ += 2;
        else if (*next == 0xFF)
            ++at_;
        else
            break;
    }
    return at_ - start;
}

JpegBytesAt JpegBytesIn(std::span<const std::uint8_t> bytes)
{
    return [bytes](std::uint64_t offset, std::span<std::uint8_t> into) -> std::size_t {
        if (offset >= bytes.size())
            return 0;
        const std::size_t count = std::min<std::uint64_t>(into.size(), bytes.size() - offset);
        std::memcpy(into.data(), bytes.data() + offset, count);
        return count;
    };
}

bool IsStartOfFrame(std::uint8_t marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool IsProgressiveFrame(std::uint8_t marker)
{
    return (marker & 3) == 2;
}

bool IsArithmeticCodedFrame(std::uint8_t marker)
{
    return marker >= 0xC9;
}

std::vector<JpegSegment> JpegHeaderSegments(std::span<const std::uint8_t> file)
{
    std::vector<JpegSegment> segments;
    walkHeader(file, &segments);
    return segments;
}

std::optional<JpegSegment> JpegFrameSegment(std::span<const std::uint8_t> file)
{
    for (const JpegSegment& segment : JpegHeaderSegments(file))
        if (IsStartOfFrame(segment.marker))
            return segment;
    return std::nullopt;
}

std::size_t JpegImageEnd(std::span<const std::uint8_t> file)
{
    // In entropy-coded data every 0xFF byte is followed by 0x00 or a restart
    // marker, so the first 0xFF 0xD9 after the header ends the image. The
    // tables between a progressive file's scans are not walked and could in
    // principle hold that pair; the MP index, where there is one, is exact.
    for (std::size_t at = walkHeader(file, nullptr); at + 1 < file.size(); ++at)
        if (file[at] == 0xFF && file[at + 1] == EndOfImage)
            return at + 2;
    return file.size();
}

} // namespace orva
