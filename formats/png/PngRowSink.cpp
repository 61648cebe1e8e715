#include "formats/png/PngRowSink.h"

#include "formats/metadata/ResultMetadata.h"
#include "formats/png/PngMark.h"

#include <zlib.h>

#include <cstdlib>
#include <new>

namespace orva {
namespace {

constexpr std::size_t ChunkBytes = 256 << 10;
constexpr std::uint8_t PaethFilter = 4;

void putBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// The Paeth predictor: of the pixel to the left (a), above (b) and above
// left (c), the one nearest to a + b − c.
std::uint8_t paeth(int a, int b, int c)
{
    const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
    return static_cast<std::uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// Filters row (red, green, blue) against previous with the Paeth filter.
void filterRow(const std::uint8_t* row, const std::uint8_t* prev, std::uint8_t* out,
               std::size_t bytes)
{
    for (std::size_t i = 0; i < 3 && i < bytes; ++i)
        out[i] = static_cast<std::uint8_t>(row[i] - prev[i]);
    for (std::size_t i = 3; i < bytes; ++i)
        out[i] = static_cast<std::uint8_t>(row[i] - paeth(row[i - 3], prev[i], prev[i - 3]));
}

// An iCCP chunk's data: the profile's name, the compression method (0,
// deflate) and the profile deflated.
std::vector<std::uint8_t> iccChunk(const std::vector<std::uint8_t>& profile)
{
    constexpr char Name[] = "ICC profile";
    std::vector<std::uint8_t> chunk(Name, Name + sizeof Name);
    chunk.push_back(0);
    const std::size_t start = chunk.size();
    uLongf packed = compressBound(static_cast<uLong>(profile.size()));
    chunk.resize(start + packed);
    if (compress2(chunk.data() + start, &packed, profile.data(), static_cast<uLong>(profile.size()),
                  Z_DEFAULT_COMPRESSION) != Z_OK)
        throw std::bad_alloc();
    chunk.resize(start + packed);
    return chunk;
}

} // namespace

// Paeth-filtered rows of a photograph hold few repeats that pay a long
// match, so zlib's run-length strategy makes files as small as zlib's level
// 6 with its filtered strategy (what other programs write) at about a tenth
// of the time; the figures are in the README.
struct PngRowSink::Compressor {
    z_stream stream{};
    Compressor()
    {
        if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15, 8, Z_RLE) != Z_OK)
            throw std::bad_alloc();
    }
    ~Compressor() { deflateEnd(&stream); }
};

PngRowSink::PngRowSink(SafeFileWriter& file) : file_(file) {}

PngRowSink::~PngRowSink() = default;

void PngRowSink::SetMetadata(const PictureMetadata& metadata)
{
    metadata_ = metadata;
}

void PngRowSink::Begin(int width, int height)
{
    width_ = width;
    compressor_ = std::make_unique<Compressor>();
    const std::size_t bytes = 3 * std::size_t(width);
    previous_.assign(bytes, 0);
    current_.resize(bytes);
    static constexpr std::uint8_t Signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    file_.Write(Signature);
    std::vector<std::uint8_t> header;
    putBigEndian(header, static_cast<std::uint32_t>(width));
    putBigEndian(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(),
                  {8, 2, 0, 0, 0}); // 8 bits, RGB, deflate, adaptive filters, not interlaced
    writeChunk("IHDR", header);
    writeChunk("tEXt", PngMarkText());
    const PictureMetadata kept = MetadataForResult(metadata_, width, height);
    if (!kept.icc.empty())
        writeChunk("iCCP", iccChunk(kept.icc));
    if (!kept.exif.empty())
        writeChunk("eXIf", kept.exif);
}

void PngRowSink::WriteRows(int, int count, const std::uint8_t* band, std::size_t stride)
{
    const std::size_t bytes = 3 * std::size_t(width_);
    filtered_.resize((bytes + 1) * std::size_t(count));
    for (int r = 0; r < count; ++r) {
        const std::uint8_t* bgr = band + stride * std::size_t(r);
        for (std::size_t i = 0; i < bytes; i += 3) {
            current_[i] = bgr[i + 2];
            current_[i + 1] = bgr[i + 1];
            current_[i + 2] = bgr[i];
        }
        std::uint8_t* out = filtered_.data() + (bytes + 1) * std::size_t(r);
        out[0] = PaethFilter;
        filterRow(current_.data(), previous_.data(), out + 1, bytes);
        previous_.swap(current_);
    }
    compressor_->stream.next_in = filtered_.data();
    compressor_->stream.avail_in = static_cast<uInt>(filtered_.size());
    compress(false);
}

void PngRowSink::Finish()
{
    compressor_->stream.avail_in = 0;
    compress(true);
    if (!chunk_.empty())
        writeChunk("IDAT", chunk_);
    writeChunk("IEND", {});
}

void PngRowSink::compress(bool last)
{
    z_stream& stream = compressor_->stream;
    for (;;) {
        const std::size_t used = chunk_.size();
        chunk_.resize(ChunkBytes);
        stream.next_out = chunk_.data() + used;
        stream.avail_out = static_cast<uInt>(ChunkBytes - used);
        const int result = deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
        chunk_.resize(ChunkBytes - stream.avail_out);
        if (chunk_.size() == ChunkBytes) {
            writeChunk("IDAT", chunk_);
            chunk_.clear();
            continue;
        }
        if (last ? result == Z_STREAM_END : stream.avail_in == 0)
            return;
    }
}

void PngRowSink::writeChunk(const char* type, std::span<const std::uint8_t> data)
{
    std::vector<std::uint8_t> head;
    putBigEndian(head, static_cast<std::uint32_t>(data.size()));
    head.insert(head.end(), type, type + 4);
    std::uint32_t crc = crc32(0, head.data() + 4, 4);
    if (!data.empty()) // zlib takes a null pointer as a request for the initial value
        crc = crc32(crc, data.data(), static_cast<uInt>(data.size()));
    file_.Write(head);
    if (!data.empty())
        file_.Write(data);
    std::vector<std::uint8_t> tail;
    putBigEndian(tail, crc);
    file_.Write(tail);
}

} // namespace orva
