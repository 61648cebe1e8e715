/*
 * Drives libjpeg's compressor and collects its bytes in a fixed buffer, which goes to the output
 * whenever it fills and once more at the end. Each step that calls libjpeg to compress goes
 * through Compressor::run, the landing place for jumps out of the callbacks. The callbacks find
 * their Compressor through client_data and leave the exception in failure before they jump.
 */
#include "formats/jpeg/JpegEncoder.h"

#include "core/files/FileError.h"

#include <algorithm>
#include <csetjmp>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include <jpeglib.h>
// After jpeglib.h, which it needs.
#include <jerror.h>

namespace orva {
namespace {

constexpr std::size_t BufferBytes = 256 << 10;

// An APP1 segment holds at most 65533 bytes after its length, "Exif\0\0" first.
constexpr char ExifSignature[] = "Exif\0";
// Four letters, the written zero and the literal's own terminator.
constexpr std::size_t ExifSignatureBytes = 6;
constexpr std::size_t LongestExif = 65533 - ExifSignatureBytes;
// libjpeg numbers the APP2 chunks of a profile in one byte, each holding at
// most 65519 bytes of it.
constexpr std::size_t LongestIcc = 255 * std::size_t{65519};

// What libjpeg's error means to a user: memory running out, or a file it
// cannot make, in its own words but for the size, which is told as ours.
std::exception_ptr compressionFailure(j_compress_ptr info, const std::string& file)
{
    if (info->err->msg_code == JERR_OUT_OF_MEMORY)
        return std::make_exception_ptr(std::bad_alloc());
    if (info->err->msg_code == JERR_IMAGE_TOO_BIG)
        return std::make_exception_ptr(FileError(
            file, "a JPEG is at most " + std::to_string(JPEG_MAX_DIMENSION) +
                      " pixels wide and high, and this one would be " +
                      std::to_string(info->image_width) + " x " +
                      std::to_string(info->image_height) +
                      "; make it smaller with --resize or choose another --output-format"));
    char words[JMSG_LENGTH_MAX];
    info->err->format_message(reinterpret_cast<j_common_ptr>(info), words);
    return std::make_exception_ptr(FileError(file, std::string("cannot compress: ") + words));
}

} // namespace

// libjpeg calls back into C++ for errors and for full buffers; neither may
// unwind through its frames. A failed output, or libjpeg's own failure, is
// kept and libjpeg's frames are left with a jump back to run(), which
// throws it.
struct JpegEncoder::Compressor {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    jpeg_destination_mgr destination{};
    std::jmp_buf jump{};
    std::exception_ptr failure;
    Output output;
    JpegSettings settings;
    std::string file;
    std::vector<std::uint8_t> buffer = std::vector<std::uint8_t>(BufferBytes);
    std::uint64_t handedOut = 0;

    Compressor(Output target, JpegSettings chosen, std::string named)
        : output(std::move(target)), settings(chosen), file(std::move(named))
    {
        // The error manager and client_data are set before jpeg_create_compress, which can already
        // fail and call onError; it keeps both while it clears the rest of info, so dest is set
        // after it.
        info.err = jpeg_std_error(&errors);
        errors.error_exit = onError;
        info.client_data = this;
        run([&] { jpeg_create_compress(&info); });
        destination.init_destination = [](j_compress_ptr) {};
        destination.empty_output_buffer = onBufferFull;
        // Nothing to flush here: JpegEncoder::Finish hands out the last, partly filled buffer
        // itself.
        destination.term_destination = [](j_compress_ptr) {};
        destination.next_output_byte = buffer.data();
        destination.free_in_buffer = buffer.size();
        info.dest = &destination;
    }
    ~Compressor() { jpeg_destroy_compress(&info); }

    // setjmp returns 0 at first and 1 after a jump from a callback. The jump runs no destructors,
    // so a step must not hold objects that need them; callers keep such objects outside the
    // lambda, as WriteExif does with its payload.
    template <typename Step> void run(Step step)
    {
        if (setjmp(jump))
            std::rethrow_exception(failure);
        step();
    }

    std::size_t buffered() const { return buffer.size() - destination.free_in_buffer; }

    // The buffer is marked empty only once the output has returned, so a throwing output leaves
    // handedOut unchanged.
    void handOut(std::size_t bytes)
    {
        output({buffer.data(), bytes});
        handedOut += bytes;
        destination.next_output_byte = buffer.data();
        destination.free_in_buffer = buffer.size();
    }

    static Compressor& of(j_compress_ptr info)
    {
        return *static_cast<Compressor*>(info->client_data);
    }

    [[noreturn]] static void onError(j_common_ptr info)
    {
        const auto compress = reinterpret_cast<j_compress_ptr>(info);
        Compressor& c = of(compress);
        // The exception is complete before the jump, while info still holds the message's code and
        // parameters.
        c.failure = compressionFailure(compress, c.file);
        std::longjmp(c.jump, 1);
    }

    static boolean onBufferFull(j_compress_ptr info)
    {
        Compressor& c = of(info);
        try {
            // The whole buffer goes out, whatever free_in_buffer says: libjpeg may be working on
            // its own copy of the counters and not have stored them back.
            c.handOut(c.buffer.size());
        } catch (...) {
            c.failure = std::current_exception();
        }
        // Jumps only after the catch block has ended, so that the handler is left in the normal
        // way.
        if (c.failure)
            std::longjmp(c.jump, 1);
        return TRUE;
    }
};

JpegEncoder::JpegEncoder(Output output, JpegSettings settings, std::string file)
    : compressor_(std::make_unique<Compressor>(std::move(output), settings, std::move(file)))
{
}

JpegEncoder::~JpegEncoder() = default;

void JpegEncoder::Start(int width, int height)
{
    Compressor& c = *compressor_;
    c.run([&] {
        c.info.image_width = static_cast<JDIMENSION>(width);
        c.info.image_height = static_cast<JDIMENSION>(height);
        c.info.input_components = 3;
        c.info.in_color_space = JCS_EXT_BGR;
        // Needs in_color_space, from which it picks the file's colour space, and resets quality
        // and sampling, so those are set after it.
        jpeg_set_defaults(&c.info);
        // TRUE holds the quantisation values to the 255 that baseline allows.
        jpeg_set_quality(&c.info, c.settings.quality, TRUE);
        // The defaults give the first component, luma, factors of 2 and chroma 1. Leaving 2 halves
        // chroma both ways; 1 makes all three equal, which is 4:4:4.
        const int sampling = c.settings.subsampled ? 2 : 1;
        c.info.comp_info[0].h_samp_factor = sampling;
        c.info.comp_info[0].v_samp_factor = sampling;
        c.info.dct_method = JDCT_ISLOW;
        jpeg_start_compress(&c.info, TRUE);
    });
}

void JpegEncoder::WriteExif(std::span<const std::uint8_t> block)
{
    if (block.empty() || block.size() > LongestExif)
        return;
    std::vector<std::uint8_t> payload(ExifSignatureBytes + block.size());
    std::copy_n(ExifSignature, ExifSignatureBytes, payload.begin());
    std::ranges::copy(block, payload.begin() + ExifSignatureBytes);
    WriteSegment(JPEG_APP0 + 1, payload);
}

void JpegEncoder::WriteSegment(int marker, std::span<const std::uint8_t> payload)
{
    Compressor& c = *compressor_;
    c.run([&] {
        // libjpeg accepts markers only between jpeg_start_compress and the first row; at other
        // times it raises an error.
        jpeg_write_marker(&c.info, marker, payload.data(), static_cast<unsigned>(payload.size()));
    });
}

void JpegEncoder::WriteIcc(std::span<const std::uint8_t> profile)
{
    // libjpeg raises an error for an empty profile, so that is left out here as well.
    if (profile.empty() || profile.size() > LongestIcc)
        return;
    Compressor& c = *compressor_;
    c.run([&] {
        jpeg_write_icc_profile(&c.info, profile.data(), static_cast<unsigned>(profile.size()));
    });
}

void JpegEncoder::WriteRow(const std::uint8_t* row)
{
    Compressor& c = *compressor_;
    c.run([&] {
        // libjpeg's row type is not const, though it only reads the row.
        auto pointer = const_cast<JSAMPROW>(row);
        jpeg_write_scanlines(&c.info, &pointer, 1);
    });
}

void JpegEncoder::Finish()
{
    Compressor& c = *compressor_;
    // libjpeg refuses to finish, through onError, when fewer rows were written than Start
    // announced.
    c.run([&] { jpeg_finish_compress(&c.info); });
    // Outside run, as no libjpeg frame is on the stack: an exception from the output reaches the
    // caller directly.
    c.handOut(c.buffered());
}

std::uint64_t JpegEncoder::BytesMade() const
{
    return compressor_->handedOut + compressor_->buffered();
}

} // namespace orva
