// Builds JPEG files from fuzzed marker chains and progressive scan scripts
// and walks their headers as the mixer does before libjpeg reads them. The
// walk gives the same header however the file's bytes come in pieces, keeps
// no more than its bounds allow, and never calls a file's scans incomplete
// that libjpeg decodes to every coefficient's full precision.
#include "formats/FormatError.h"
#include "formats/jpeg/JpegHeader.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include <jerror.h>
#include <jpeglib.h>

namespace {

using namespace orva;
using Bytes = std::vector<std::uint8_t>;

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void segment(Bytes& file, std::uint8_t marker, const Bytes& payload)
{
    const std::size_t length = std::min<std::size_t>(payload.size(), 0xFFFD) + 2;
    file.insert(file.end(), {0xFF, marker, std::uint8_t(length >> 8), std::uint8_t(length)});
    file.insert(file.end(), payload.begin(), payload.begin() + std::ptrdiff_t(length - 2));
}

Bytes fuzzedBytes(FuzzedDataProvider& in, std::size_t most)
{
    return in.ConsumeBytes<std::uint8_t>(in.ConsumeIntegralInRange<std::size_t>(0, most));
}

// Tables under which data of zero bytes is valid for every scan: DC table 0
// codes the difference category 0 and AC table 0 the end of band, each as
// the one-bit code 0.
void zeroDataTables(Bytes& file)
{
    Bytes quantisation(65, 1);
    quantisation[0] = 0;
    segment(file, 0xDB, quantisation);
    for (const std::uint8_t tableClass : {0x00, 0x10}) {
        Bytes huffman(18, 0);
        huffman[0] = tableClass;
        huffman[1] = 1;
        segment(file, 0xC4, huffman);
    }
}

struct Built {
    Bytes file;
    std::uint8_t frameMarker = 0;
};

// ended: whether an end-of-image marker closes the file.
Built buildFile(FuzzedDataProvider& in, bool ended)
{
    Built built;
    Bytes& file = built.file;
    file = {0xFF, 0xD8};
    int components = 0;
    while (in.remaining_bytes() > 0) {
        switch (in.ConsumeIntegralInRange(0, 11)) {
        case 0: { // EXIF, or another APP1
            Bytes payload = in.ConsumeBool() ? Bytes{'E', 'x', 'i', 'f', 0, 0} : Bytes{};
            const Bytes rest = fuzzedBytes(in, 64);
            payload.insert(payload.end(), rest.begin(), rest.end());
            segment(file, 0xE1, payload);
            break;
        }
        case 1: { // an ICC chunk, or another APP2
            Bytes payload;
            if (in.ConsumeBool()) {
                const char signature[] = "ICC_PROFILE";
                payload.assign(signature, signature + sizeof signature);
                payload.push_back(in.ConsumeIntegralInRange<std::uint8_t>(0, 4));
                payload.push_back(in.ConsumeIntegralInRange<std::uint8_t>(0, 4));
            }
            const Bytes rest = fuzzedBytes(in, 64);
            payload.insert(payload.end(), rest.begin(), rest.end());
            segment(file, 0xE2, payload);
            break;
        }
        case 2: // a segment of any marker
            segment(file, in.ConsumeIntegral<std::uint8_t>(), fuzzedBytes(in, 32));
            break;
        case 3: { // stray bytes, fill bytes, markers without a length, a short length
            const Bytes stray = fuzzedBytes(in, 8);
            file.insert(file.end(), stray.begin(), stray.end());
            break;
        }
        case 4:
            zeroDataTables(file);
            break;
        case 5: { // a frame header
            constexpr std::uint8_t Frames[] = {0xC0, 0xC1, 0xC2, 0xC2, 0xC2, 0xC9, 0xCA};
            built.frameMarker = Frames[in.ConsumeIntegralInRange<std::size_t>(0, 6)];
            const int width = in.ConsumeIntegralInRange(0, 70);
            const int height = in.ConsumeIntegralInRange(0, 70);
            components = in.ConsumeIntegralInRange(1, 4);
            Bytes frame{8,
                        std::uint8_t(height >> 8),
                        std::uint8_t(height),
                        std::uint8_t(width >> 8),
                        std::uint8_t(width),
                        std::uint8_t(components)};
            for (int c = 1; c <= components; ++c)
                frame.insert(frame.end(), {std::uint8_t(c),
                                           std::uint8_t(in.ConsumeIntegralInRange(1, 2) << 4 |
                                                        in.ConsumeIntegralInRange(1, 2)),
                                           0});
            segment(file, built.frameMarker, frame);
            break;
        }
        default: { // a scan of the components and coefficients the script says
            const int count = in.ConsumeIntegralInRange(1, std::max(1, components));
            Bytes scan{std::uint8_t(count)};
            for (int i = 0; i < count; ++i)
                scan.insert(
                    scan.end(),
                    {std::uint8_t(in.ConsumeIntegralInRange(1, std::max(1, components))), 0});
            const bool dc = in.ConsumeBool();
            const int first = dc ? 0 : in.ConsumeIntegralInRange(1, 63);
            const int last = dc ? 0 : in.ConsumeIntegralInRange(first, 63);
            const int before = in.ConsumeIntegralInRange(0, 2),
                      after = in.ConsumeIntegralInRange(0, 2);
            scan.insert(scan.end(), {std::uint8_t(first), std::uint8_t(last),
                                     std::uint8_t(before << 4 | after)});
            segment(file, 0xDA, scan);
            // Zero data of a fuzzed length, perhaps with fuzzed bytes in it.
            file.resize(file.size() + in.ConsumeIntegralInRange<std::size_t>(0, 200), 0);
            if (in.ConsumeBool()) {
                const Bytes data = fuzzedBytes(in, 16);
                file.insert(file.end(), data.begin(), data.end());
            }
            break;
        }
        }
    }
    if (ended)
        file.insert(file.end(), {0xFF, 0xD9});
    return built;
}

// Whether libjpeg decodes the whole of a progressive file, every
// coefficient to full precision, with no data ending early.
struct Decoding {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    std::jmp_buf jump{};

    static void onError(j_common_ptr info)
    {
        std::longjmp(static_cast<Decoding*>(info->client_data)->jump, 1);
    }
    static void onMessage(j_common_ptr info, int level)
    {
        const int code = info->err->msg_code;
        if (level < 0 && (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER))
            onError(info);
    }
};

bool libjpegDecodesWhole(const Bytes& file)
{
    Decoding d;
    d.info.err = jpeg_std_error(&d.errors);
    d.errors.error_exit = Decoding::onError;
    d.errors.emit_message = Decoding::onMessage;
    d.info.client_data = &d;
    jpeg_create_decompress(&d.info);
    bool whole = false;
    if (setjmp(d.jump) == 0) {
        jpeg_mem_src(&d.info, file.data(), static_cast<unsigned long>(file.size()));
        jpeg_read_header(&d.info, TRUE);
        d.info.out_color_space = d.info.num_components == 3 ? JCS_RGB : d.info.jpeg_color_space;
        jpeg_start_decompress(&d.info);
        std::vector<JSAMPLE> row(std::size_t(d.info.output_width) * 4);
        JSAMPROW rows[] = {row.data()};
        while (d.info.output_scanline < d.info.output_height)
            jpeg_read_scanlines(&d.info, rows, 1);
        whole = d.info.progressive_mode;
        for (int c = 0; whole && c < d.info.num_components; ++c)
            for (int k = 0; k < DCTSIZE2; ++k)
                whole = whole && d.info.coef_bits[c][k] == 0;
        jpeg_finish_decompress(&d.info);
    }
    jpeg_destroy_decompress(&d.info);
    return whole;
}

std::optional<JpegHeader> walk(const JpegBytesAt& bytesAt)
{
    try {
        return ReadJpegHeader(bytesAt);
    } catch (const FormatError&) {
        return std::nullopt;
    }
}

bool same(const std::optional<JpegHeader>& a, const std::optional<JpegHeader>& b)
{
    if (!a || !b)
        return !a && !b;
    return a->frameMarker == b->frameMarker && a->frame == b->frame &&
           a->metadata.exif == b->metadata.exif && a->metadata.icc == b->metadata.icc &&
           a->scansComplete == b->scansComplete;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    const std::size_t piece = in.ConsumeIntegralInRange<std::size_t>(1, 300);
    const bool ended = in.ConsumeBool();
    const Built built = buildFile(in, ended);
    const Bytes& file = built.file;

    const std::optional<JpegHeader> whole = walk(JpegBytesIn(file));
    // The same file given a few bytes at a time, as a short read of a file gives them.
    const JpegBytesAt inPieces = [&](std::uint64_t offset, std::span<std::uint8_t> into) {
        return JpegBytesIn(file)(offset, into.first(std::min(into.size(), piece)));
    };
    check(same(whole, walk(inPieces)));
    // Files this small are never refused for the length of their header.
    check(whole.has_value());
    check(whole->metadata.exif.size() < 0x10000);
    check(whole->metadata.icc.size() <= file.size());
    // libjpeg fills a sequential file's components that no scan holds
    // without a word, which the mixer refuses; a progressive file's
    // coefficients libjpeg counts.
    if (!whole->scansComplete && IsProgressiveFrame(whole->frameMarker))
        check(!libjpegDecodesWhole(file));
    return 0;
}
