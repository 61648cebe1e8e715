#include "core/bmp/detail/BmpHeaders.h"

#include "core/bmp/detail/BmpVariant.h"
#include "core/bmp/detail/ByteCursor.h"
#include "core/bmp/detail/ChannelMask.h"
#include "core/files/LoadError.h"
#include "core/picture/Bitmap24.h"

#include <algorithm>
#include <climits>
#include <string>

namespace orva {
namespace {

constexpr std::size_t FileHeaderSize = 14;
constexpr std::size_t LargestHeaderSize = 124;

// The fields of any information header, widened to the Windows layout.
struct InfoFields {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint16_t planes = 0;
    std::uint16_t bitsPerPixel = 0;
    std::uint32_t compression = 0;
    std::uint32_t coloursUsed = 0;
    std::array<std::uint32_t, 3> masks{};
};

[[noreturn]] void notBitmap(const std::string& detail)
{
    throw LoadError(LoadErrorKind::NotBitmap, detail);
}

InfoFields readInfoFields(BmpHeaderKind kind, std::span<const std::uint8_t> header)
{
    // OS/2 2.x headers may stop after any field; the missing ones read as 0.
    std::array<std::uint8_t, LargestHeaderSize> padded{};
    std::copy_n(header.begin(), std::min(header.size(), padded.size()), padded.begin());
    ByteCursor in(padded, "information header");
    InfoFields fields;
    if (kind == BmpHeaderKind::Core) {
        fields.width = in.u16();
        fields.height = in.u16();
        fields.planes = in.u16();
        fields.bitsPerPixel = in.u16();
        return fields;
    }
    fields.width = in.i32();
    fields.height = in.i32();
    fields.planes = in.u16();
    fields.bitsPerPixel = in.u16();
    fields.compression = in.u32();
    in.skip(12); // image size and resolution: not needed to read the pixels
    fields.coloursUsed = in.u32();
    in.skip(4); // important colours
    // Headers of 52 bytes and more hold the masks; a 40-byte header leaves them 0 here.
    for (std::uint32_t& mask : fields.masks)
        mask = in.u32();
    return fields;
}

// Width and height checks come before any size is computed from them.
void checkDimensions(const InfoFields& fields)
{
    if (fields.planes != 1)
        notBitmap("the planes field is " + std::to_string(fields.planes) + ", not 1");
    if (fields.width == 0 || fields.height == 0)
        notBitmap("the picture has no pixels (" + std::to_string(fields.width) + " × " +
                  std::to_string(fields.height) + ")");
    if (fields.width < 0)
        notBitmap("the width is negative (" + std::to_string(fields.width) + ")");
    // INT_MIN has no positive counterpart, so it cannot mean a top-down height.
    if (fields.height == INT_MIN)
        notBitmap("the height is out of range (" + std::to_string(fields.height) + ")");
}

void checkPixelCount(const BmpLayout& layout)
{
    const bool runLength = IsRunLength(layout.compression);
    const std::uint64_t limit = runLength ? MaxRleBmpPixels : LargestPicturePixels;
    // Divide before multiplying, so the test itself cannot overflow.
    if (std::uint64_t(layout.height) > limit / std::uint64_t(layout.width))
        throw LoadError(LoadErrorKind::TooLarge,
                        std::to_string(layout.width) + " × " + std::to_string(layout.height) +
                            " pixels; at most " + std::to_string(limit) + " are read" +
                            (runLength ? " from RLE data" : ""));
}

std::array<std::uint32_t, 3> defaultMasks(int bitsPerPixel)
{
    if (bitsPerPixel == 16)
        return {0x7C00, 0x03E0, 0x001F}; // 5-5-5, the top bit unused
    return {0x00FF0000, 0x0000FF00, 0x000000FF};
}

std::array<std::uint32_t, 3> maskValues(ByteCursor& file, BmpHeaderKind kind,
                                        std::uint32_t headerSize, std::uint32_t compression,
                                        const InfoFields& fields)
{
    std::array<std::uint32_t, 3> masks = fields.masks;
    if (kind == BmpHeaderKind::Windows && headerSize == 40) {
        // The 40-byte header is followed by the masks: red, green, blue and,
        // for BI_ALPHABITFIELDS (6), alpha, which is read past.
        const std::size_t count = compression == 6 ? 4 : 3;
        ByteCursor stored = file.take(4 * count, "bit-field masks");
        for (std::uint32_t& mask : masks)
            mask = stored.u32();
    }
    return masks;
}

void readPalette(ByteCursor& file, BmpHeaderKind kind, const InfoFields& fields,
                 std::uint32_t pixelDataOffset, BmpPalette& palette)
{
    const std::size_t entrySize = kind == BmpHeaderKind::Core ? 3 : 4;
    const std::uint32_t fullSize = 1u << fields.bitsPerPixel;
    // A count above the depth's full table (seen in the wild) reads only what an index can reach.
    const std::uint32_t declared =
        fields.coloursUsed == 0 ? fullSize : std::min(fields.coloursUsed, fullSize);
    // The table cannot reach into the pixel data; core headers have no count
    // field, so this is also how their shorter tables are found.
    const std::size_t room = (pixelDataOffset - file.position()) / entrySize;
    const std::size_t count = std::min<std::size_t>(declared, room);
    // Entries past count stay black, so an index beyond the table shows black.
    ByteCursor table = file.take(count * entrySize, "colour table");
    for (std::size_t i = 0; i < count; ++i) {
        const auto entry = table.bytes(entrySize);
        palette[i] = {entry[0], entry[1], entry[2]};
    }
}

} // namespace

BmpHeaders ParseBmpHeaders(std::span<const std::uint8_t> file)
{
    if (file.size() >= 2 && (file[0] != 'B' || file[1] != 'M'))
        notBitmap("the file does not start with \"BM\"");
    ByteCursor whole(file, "file header");
    ByteCursor fileHeader = whole.take(FileHeaderSize, "file header");
    fileHeader.skip(10); // signature, file size (often wrong, so not used) and two reserved fields
    const std::uint32_t pixelDataOffset = fileHeader.u32();

    const std::uint32_t headerSize = whole.take(4, "information header").u32();
    const BmpHeaderKind kind = BmpHeaderKindOf(headerSize);
    const auto header = whole.take(headerSize - 4, "information header").bytes(headerSize - 4);
    const InfoFields fields = readInfoFields(kind, header);
    checkDimensions(fields);

    BmpHeaders headers;
    BmpLayout& layout = headers.layout;
    layout.width = fields.width;
    layout.topDown = fields.height < 0;
    layout.height = layout.topDown ? -fields.height : fields.height;
    layout.bitsPerPixel = fields.bitsPerPixel;
    layout.compression =
        CheckBmpVariant(kind, fields.bitsPerPixel, fields.compression, layout.topDown);
    checkPixelCount(layout);

    const auto masks = layout.compression == BmpCompression::BitFields
                           ? maskValues(whole, kind, headerSize, fields.compression, fields)
                           : defaultMasks(layout.bitsPerPixel);
    if (layout.bitsPerPixel == 16 || layout.bitsPerPixel == 32)
        for (std::size_t c = 0; c < 3; ++c)
            headers.channels[c] = ChannelMask(masks[c], layout.bitsPerPixel);
    if (pixelDataOffset < whole.position())
        notBitmap("the pixel data offset " + std::to_string(pixelDataOffset) +
                  " points inside the headers");
    layout.pixelDataOffset = pixelDataOffset;
    if (layout.bitsPerPixel <= 8)
        readPalette(whole, kind, fields, pixelDataOffset, headers.palette);
    if (layout.compression == BmpCompression::None ||
        layout.compression == BmpCompression::BitFields)
        layout.rowStride = (std::size_t(layout.width) * layout.bitsPerPixel + 31) / 32 * 4;
    return headers;
}

} // namespace orva
