#include "formats/jpeg/JpegRowSource.h"

#include "core/picture/Bitmap24.h"
#include "formats/FormatError.h"
#include "formats/jpeg/JpegFile.h"
#include "formats/jpeg/JpegHeader.h"

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <string>

#include <jerror.h>
#include <jpeglib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orva {
namespace {

// Real progressive files take about ten scans; thousands of empty ones only
// cost time.
constexpr int MostScans = 500;

enum class Failure { Library, EndsEarly, TooManyScans, TooLarge };

} // namespace

// libjpeg reports errors through callbacks that must not return; they jump
// back to run(), whose frame and whose step's frames hold nothing that needs
// destroying, and run() throws.
struct JpegRowSource::Decoder {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    jpeg_progress_mgr progress{};
    std::jmp_buf jump{};
    Failure failure = Failure::Library;
    char message[JMSG_LENGTH_MAX]{};
    int rowsRead = 0;

    Decoder();
    ~Decoder() { jpeg_destroy_decompress(&info); }

    template <typename Step> void run(Step step)
    {
        if (setjmp(jump))
            throw FormatError(reason());
        step();
    }

    [[noreturn]] void fail(Failure why)
    {
        failure = why;
        std::longjmp(jump, 1);
    }

    std::string reason() const
    {
        switch (failure) {
        case Failure::EndsEarly:
            return "not a valid JPEG file: the picture data ends early";
        case Failure::TooManyScans:
            return "not a valid JPEG file: more than " + std::to_string(MostScans) + " scans";
        case Failure::TooLarge:
            return "picture too large: " + std::to_string(info.image_width) + " × " +
                   std::to_string(info.image_height) + " pixels";
        case Failure::Library:
            break;
        }
        if (errors.msg_code == JERR_BAD_PRECISION)
            return "unsupported: " + std::to_string(info.data_precision) + "-bit JPEG";
        return std::string("not a valid JPEG file: ") + message;
    }

    static Decoder& of(j_common_ptr info) { return *static_cast<Decoder*>(info->client_data); }

    [[noreturn]] static void onError(j_common_ptr info)
    {
        Decoder& decoder = of(info);
        info->err->format_message(info, decoder.message);
        decoder.fail(Failure::Library);
    }

    // Warnings are ignored but for data that ends early: libjpeg would fill
    // the rest of a picture of any claimed size with grey.
    static void onMessage(j_common_ptr info, int level)
    {
        const int code = info->err->msg_code;
        if (level < 0 && (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER))
            of(info).fail(Failure::EndsEarly);
    }

    static void onProgress(j_common_ptr info)
    {
        if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > MostScans)
            of(info).fail(Failure::TooManyScans);
    }
};

JpegRowSource::Decoder::Decoder()
{
    info.err = jpeg_std_error(&errors);
    errors.error_exit = onError;
    errors.emit_message = onMessage;
    progress.progress_monitor = onProgress;
    info.client_data = this;
    run([&] { jpeg_create_decompress(&info); });
    info.progress = &progress;
}

namespace {

// Whether every coefficient of every component came to full precision; a
// progressive file whose last scans are missing leaves some short.
bool allScansPresent(const jpeg_decompress_struct& info)
{
    for (int c = 0; c < info.num_components; ++c)
        for (int k = 0; k < DCTSIZE2; ++k)
            if (info.coef_bits[c][k] != 0)
                return false;
    return true;
}

// One CMYK row to blue, green, red. Adobe's files, the common kind, store
// the inks inverted (255 is no ink).
void cmykToBgr(const std::uint8_t* cmyk, std::uint8_t* bgr, int width, bool inverted)
{
    const auto paper = [inverted](int ink) { return inverted ? ink : 255 - ink; };
    for (int x = 0; x < width; ++x, cmyk += 4, bgr += 3) {
        const int black = paper(cmyk[3]);
        bgr[2] = static_cast<std::uint8_t>((paper(cmyk[0]) * black + 127) / 255);
        bgr[1] = static_cast<std::uint8_t>((paper(cmyk[1]) * black + 127) / 255);
        bgr[0] = static_cast<std::uint8_t>((paper(cmyk[2]) * black + 127) / 255);
    }
}

// The bytes of file from start on, read without moving the stream.
JpegBytesAt bytesOfFile(std::FILE* file, long start)
{
    const int descriptor = ::fileno(file);
    return [descriptor, start](std::uint64_t offset, std::span<std::uint8_t> into) {
        std::size_t got = 0;
        while (got < into.size()) {
            const ssize_t read = ::pread(descriptor, into.data() + got, into.size() - got,
                                         static_cast<off_t>(std::uint64_t(start) + offset + got));
            if (read < 0 && errno == EINTR)
                continue;
            // A file that cannot be read on ends here; libjpeg meets the same.
            if (read <= 0)
                break;
            got += std::size_t(read);
        }
        return got;
    };
}

std::uint64_t bytesAfter(std::FILE* file, long start)
{
    struct stat status {};
    if (::fstat(::fileno(file), &status) != 0 || status.st_size < start)
        return 0;
    return std::uint64_t(status.st_size - start);
}

} // namespace

JpegRowSource::JpegRowSource(std::span<const std::uint8_t> bytes)
    : decoder_(std::make_unique<Decoder>()), bytes_(bytes)
{
    Decoder& d = *decoder_;
    takeHeader(JpegBytesIn(bytes), bytes.size());
    d.run([&] { jpeg_mem_src(&d.info, bytes.data(), static_cast<unsigned long>(bytes.size())); });
    readHeader(1);
}

JpegRowSource::JpegRowSource(std::FILE* file)
    : decoder_(std::make_unique<Decoder>()), file_(file), fileStart_(std::ftell(file))
{
    Decoder& d = *decoder_;
    takeHeader(bytesOfFile(file, fileStart_), bytesAfter(file, fileStart_));
    d.run([&] { jpeg_stdio_src(&d.info, file); });
    readHeader(1);
}

JpegRowSource::~JpegRowSource() = default;

void JpegRowSource::takeHeader(const JpegBytesAt& bytesAt, std::uint64_t size)
{
    JpegHeader header = ReadJpegHeader(bytesAt);
    // The claim is checked here too, since the frame header may lie beyond
    // the first bytes that the file's opening checked.
    JpegFrameBound(header.frameMarker, header.frame, size);
    scansComplete_ = header.scansComplete;
    metadata_ = std::move(header.metadata);
}

int JpegRowSource::DecodeReduced(int most)
{
    Decoder& d = *decoder_;
    int factor = 8;
    while (factor > most || d.info.image_width % factor != 0 || d.info.image_height % factor != 0)
        factor /= 2;
    if (factor == 1)
        return 1;
    // libjpeg scales only in jpeg_start_decompress, which the header's reading
    // ran already: the picture is decoded again from its start.
    if (file_ && std::fseek(file_, fileStart_, SEEK_SET) != 0)
        throw FormatError("not a valid JPEG file: it cannot be read a second time");
    d.run([&] {
        jpeg_abort_decompress(&d.info);
        if (file_)
            jpeg_stdio_src(&d.info, file_);
        else
            jpeg_mem_src(&d.info, bytes_.data(), static_cast<unsigned long>(bytes_.size()));
    });
    readHeader(factor);
    return factor;
}

void JpegRowSource::readHeader(int reduction)
{
    Decoder& d = *decoder_;
    d.run([&] {
        jpeg_read_header(&d.info, TRUE);
        // Checked before decompressing starts: a progressive file is read
        // whole into buffers of the claimed size at that point.
        if (std::uint64_t{d.info.image_width} * d.info.image_height > LargestPicturePixels)
            d.fail(Failure::TooLarge);
        if (!scansComplete_)
            d.fail(Failure::EndsEarly);
        const bool cmyk =
            d.info.jpeg_color_space == JCS_CMYK || d.info.jpeg_color_space == JCS_YCCK;
        d.info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGR;
        d.info.scale_num = 1;
        d.info.scale_denom = static_cast<unsigned>(reduction);
        jpeg_start_decompress(&d.info);
        if (d.info.progressive_mode && !allScansPresent(d.info))
            d.fail(Failure::EndsEarly);
    });
    if (d.info.out_color_space == JCS_CMYK)
        cmykRow_.resize(4 * std::size_t(d.info.output_width));
}

int JpegRowSource::Width() const
{
    return static_cast<int>(decoder_->info.output_width);
}

int JpegRowSource::Height() const
{
    return static_cast<int>(decoder_->info.output_height);
}

void JpegRowSource::Start(int first, bool, int bandRows)
{
    band_.resize(3 * std::size_t(Width()) * std::size_t(bandRows));
    for (int skipped = 0; skipped < first; skipped += bandRows)
        decodeRows(std::min(bandRows, first - skipped));
}

void JpegRowSource::ReadRows(std::span<const std::uint8_t*> rows)
{
    const auto count = static_cast<int>(rows.size());
    decodeRows(count);
    for (int i = 0; i < count; ++i)
        rows[i] = band_.data() + 3 * std::size_t(Width()) * std::size_t(i);
}

void JpegRowSource::decodeRows(int count)
{
    Decoder& d = *decoder_;
    const std::size_t stride = 3 * std::size_t(Width());
    const bool cmyk = !cmykRow_.empty();
    const bool inverted = d.info.saw_Adobe_marker;
    d.run([&] {
        for (int i = 0; i < count; ++i) {
            JSAMPROW row = cmyk ? cmykRow_.data() : band_.data() + stride * std::size_t(i);
            if (jpeg_read_scanlines(&d.info, &row, 1) != 1)
                d.fail(Failure::EndsEarly);
            if (cmyk)
                cmykToBgr(row, band_.data() + stride * std::size_t(i), Width(), inverted);
        }
    });
    d.rowsRead += count;
}

void JpegRowSource::Finish()
{
    Decoder& d = *decoder_;
    if (band_.empty())
        band_.resize(3 * std::size_t(Width()));
    const int bandRows = static_cast<int>(band_.size() / (3 * std::size_t(Width())));
    while (d.rowsRead < Height())
        decodeRows(std::min(bandRows, Height() - d.rowsRead));
    d.run([&] { jpeg_finish_decompress(&d.info); });
}

} // namespace orva
