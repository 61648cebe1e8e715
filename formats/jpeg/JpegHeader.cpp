/*
 * Walks a JPEG's segments up to its first scan and gathers the EXIF block, the ICC profile and the
 * first frame header's payload on the way. For a picture whose coefficients come in several scans,
 * the same walk then goes on through the remaining scans to tell whether they are complete.
 */
#include "formats/jpeg/JpegHeader.h"

#include "formats/FormatError.h"
#include "formats/HeaderClaims.h"
#include "formats/jpeg/JpegFrame.h"
#include "formats/jpeg/JpegScanCoverage.h"

#include <array>
#include <cstring>
#include <optional>
#include <string>

namespace orva {
namespace {

constexpr std::uint8_t App1 = 0xE1;
constexpr std::uint8_t App2 = 0xE2;
constexpr std::uint8_t StartOfScan = 0xDA;

constexpr char ExifSignature[] = "Exif\0";
constexpr std::size_t ExifSignatureBytes = 6;
constexpr char IccSignature[] = "ICC_PROFILE";
// The signature with its zero, the chunk's number and the number of chunks.
constexpr std::size_t IccChunkHeaderBytes = 14;

// The chunks of an ICC profile, each number once, put together as libjpeg
// does: numbered 1 to a count that every chunk gives, none missing.
class IccChunks {
public:
    // The payload must hold at least IccChunkHeaderBytes, which ReadJpegHeader checks before the
    // call.
    void Add(const std::vector<std::uint8_t>& payload)
    {
        const int number = payload[12], count = payload[13];
        // A count_ of 0 means no chunk has come yet. After chunk 1 of 3, another 1 or a 2 of 4
        // spoils the whole profile, and later chunks cannot mend it.
        if (faulty_ || (count_ && count != count_) || number == 0 || number > count ||
            given_[number]) {
            faulty_ = true;
            return;
        }
        count_ = count;
        chunks_[number].assign(payload.begin() + IccChunkHeaderBytes, payload.end());
        given_[number] = true;
    }

    std::vector<std::uint8_t> Profile() const
    {
        std::vector<std::uint8_t> profile;
        if (faulty_ || count_ == 0)
            return profile;
        for (int number = 1; number <= count_; ++number) {
            // A gap gives no profile at all rather than a shortened one.
            if (!given_[number])
                return {};
            profile.insert(profile.end(), chunks_[number].begin(), chunks_[number].end());
        }
        return profile;
    }

private:
    // Indexed by chunk number, 1 to 255; place 0 stays unused.
    std::array<std::vector<std::uint8_t>, 256> chunks_;
    std::array<bool, 256> given_{};
    int count_ = 0;
    bool faulty_ = false;
};

bool starts(const std::vector<std::uint8_t>& payload, const char* signature, std::size_t bytes)
{
    return payload.size() >= bytes && std::memcmp(payload.data(), signature, bytes) == 0;
}

// Walks the scans after the first, whose header is given, to the end of the image.
bool scansComplete(JpegMarkerWalk& walk, const JpegFrame& frame, std::uint8_t frameMarker,
                   std::vector<std::uint8_t> scan)
{
    JpegScanCoverage coverage(frame, frameMarker);
    for (;;) {
        // The walk stands behind a scan's header here, and must pass the coded data before Next
        // can look for a segment.
        coverage.Add(scan, walk.SkipScanData());
        std::optional<JpegSegmentPlace> next = walk.Next();
        // Segments between scans, such as new Huffman tables, are passed over.
        while (next && next->marker != StartOfScan)
            next = walk.Next();
        if (!next)
            return coverage.Complete();
        scan = walk.Payload(*next);
    }
}

} // namespace

JpegHeader ReadJpegHeader(const JpegBytesAt& bytesAt)
{
    // The header is read no further than MetadataAllowance; the scans are
    // read to the file's end.
    bool inHeader = true, headerCut = false;
    JpegMarkerWalk walk([&](std::uint64_t offset, std::span<std::uint8_t> into) -> std::size_t {
        // A read across the limit is shortened, and one wholly beyond it gets 0 bytes, as at a
        // file's end. With 40 bytes left before the limit, a read of 100 gets 40. headerCut
        // remembers that the limit, not the file, ended it.
        if (inHeader && offset + into.size() > MetadataAllowance) {
            headerCut = true;
            if (offset >= MetadataAllowance)
                return 0;
            into = into.first(std::size_t(MetadataAllowance - offset));
        }
        return bytesAt(offset, into);
    });
    JpegHeader header;
    IccChunks icc;
    bool framed = false;
    while (const std::optional<JpegSegmentPlace> segment = walk.Next()) {
        if (segment->marker == App1 && header.metadata.exif.empty()) {
            const std::vector<std::uint8_t> payload = walk.Payload(*segment);
            // APP1 also carries other data, such as XMP, so the signature decides. A block with
            // nothing after it is ignored, and a later one can still be taken.
            if (payload.size() > ExifSignatureBytes &&
                starts(payload, ExifSignature, ExifSignatureBytes))
                header.metadata.exif.assign(payload.begin() + ExifSignatureBytes, payload.end());
        } else if (segment->marker == App2) {
            const std::vector<std::uint8_t> payload = walk.Payload(*segment);
            if (payload.size() >= IccChunkHeaderBytes &&
                starts(payload, IccSignature, sizeof IccSignature))
                icc.Add(payload);
        } else if (IsStartOfFrame(segment->marker) && !framed) {
            // A flag of its own, because the payload kept in header.frame may be empty.
            framed = true;
            header.frameMarker = segment->marker;
            header.frame = walk.Payload(*segment);
        } else if (segment->marker == StartOfScan) {
            // Lifted before the scan header's payload is read, so that the limit cannot cut it.
            inHeader = false;
            header.metadata.icc = icc.Profile();
            const std::vector<std::uint8_t> scan = walk.Payload(*segment);
            const std::optional<JpegFrame> frame = ReadJpegFrame(header.frame);
            // libjpeg decodes into coefficients of the whole picture when
            // the first scan does not hold every component.
            if (frame && (IsProgressiveFrame(header.frameMarker) || scan.empty() ||
                          scan[0] < frame->components.size()))
                header.scansComplete = scansComplete(walk, *frame, header.frameMarker, scan);
            return header;
        }
    }
    // Reached only when no scan was found. A shortened read does no harm if the walk still got to
    // a scan; a file that simply ends returns what was gathered.
    if (headerCut)
        throw FormatError("not a valid JPEG file: more than " +
                          std::to_string(MetadataAllowance >> 20) +
                          " MiB of segments before its picture data");
    header.metadata.icc = icc.Profile();
    return header;
}

} // namespace orva
