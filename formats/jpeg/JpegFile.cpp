#include "formats/jpeg/JpegFile.h"

#include "core/picture/PictureRows.h"
#include "formats/HeaderClaims.h"
#include "formats/exif/ExifOrientation.h"
#include "formats/jpeg/JpegFrame.h"
#include "formats/jpeg/JpegRowSource.h"
#include "formats/jpeg/JpegSegments.h"

#include <algorithm>

namespace orva {
namespace {

// Huffman-coded JPEG data spends at least one bit on every 8 × 8 block of
// every component (the code of its DC difference). At most it spends a code
// and a value on each of 64 coefficients, doubled by byte stuffing.
constexpr std::uint64_t BlocksPerSmallestByte = 8;
// An arithmetic coder may spend far less than a bit on a block of a flat
// area, so its files get eight times that room: a byte per 64 blocks. A
// photograph spends hundreds of times more; only a picture that is flat
// nearly all over could be refused.
constexpr std::uint64_t ArithmeticBlocksPerSmallestByte = 64;
constexpr std::uint64_t LargestBytesPerBlock = 512;

} // namespace

bool IsJpegHead(std::span<const std::uint8_t> head)
{
    return head.size() >= 3 && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF;
}

std::optional<PictureSize> JpegClaimedSize(std::span<const std::uint8_t> head)
{
    // Frame header: precision, height, width, …
    const std::optional<JpegSegment> frame = JpegFrameSegment(head);
    if (!frame || frame->payload.size() < 5)
        return std::nullopt;
    return PictureSize{static_cast<long long>(BigEndian(frame->payload.subspan(3, 2))),
                       static_cast<long long>(BigEndian(frame->payload.subspan(1, 2)))};
}

std::optional<std::uint64_t> JpegFrameBound(std::uint8_t marker,
                                            std::span<const std::uint8_t> payload,
                                            std::optional<std::uint64_t> size)
{
    const std::optional<JpegFrame> frame = ReadJpegFrame(payload);
    if (!frame)
        return std::nullopt;
    RefuseBeyondThePixelLimit(frame->width, frame->height);
    std::uint64_t blocks = 0;
    for (const JpegComponent& component : frame->components)
        blocks += component.blocks;
    RefuseTooShort("JPEG", frame->width, frame->height, size,
                   blocks / (IsArithmeticCodedFrame(marker) ? ArithmeticBlocksPerSmallestByte
                                                            : BlocksPerSmallestByte));
    return LargestBytesPerBlock * blocks + MetadataAllowance;
}

std::uint64_t JpegFileBound(std::span<const std::uint8_t> head, std::optional<std::uint64_t> size)
{
    const std::optional<JpegSegment> frame = JpegFrameSegment(head);
    // A header longer than the head leaves the claim unknown here; the
    // decoder checks it once it has found the frame header.
    if (!frame)
        return size.value_or(MetadataAllowance) > head.size() ? MetadataAllowance : head.size();
    return JpegFrameBound(frame->marker, frame->payload, size).value_or(head.size());
}

std::unique_ptr<RowSource> OpenJpegRows(PictureInput input)
{
    const int orientation = JpegOrientation(input.head);
    auto decoder = MakeDecoder<JpegRowSource>(input);
    if (orientation == 1)
        return DecodedRows(std::move(input), std::move(decoder));
    return std::make_unique<PictureRows>(
        Naming(input.path, [&] { return ApplyOrientation(ReadAllRows(*decoder), orientation); }),
        decoder->Metadata());
}

} // namespace orva
