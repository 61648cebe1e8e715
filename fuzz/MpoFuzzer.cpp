// MPO results from fuzzed views, settings and camera data: written to a file
// and to a pipe, which must get the same bytes, and read back, where the MP
// index must find the second picture just after the first and each view must
// decode as that view written alone as a JPEG file does.
#include "core/files/FileError.h"
#include "core/picture/PictureRows.h"
#include "formats/PictureFiles.h"
#include "formats/jpeg/JpegSegments.h"
#include "formats/stereo/MpoFile.h"
#include "formats/stereo/StereoInput.h"
#include "tests/support/TestPictures.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include <unistd.h>

namespace {

using namespace orva;
namespace fs = std::filesystem;

constexpr int LargestSide = 40;

void check(bool condition)
{
    if (!condition)
        std::abort();
}

// Pixels come from the input while it lasts; the rest repeat a fuzzed byte.
TBitmap24 fuzzedPicture(FuzzedDataProvider& in, int width, int height)
{
    const auto fill = in.ConsumeIntegral<std::uint8_t>();
    TBitmap24 picture(width, height);
    for (int r = 0; r < height; ++r) {
        std::uint8_t* row = picture.Row(r);
        const std::size_t given = in.ConsumeData(row, std::size_t(width) * 3);
        std::fill(row + given, row + width * 3, fill);
    }
    return picture;
}

// An EXIF block that may start as a TIFF header does, and an ICC profile
// that may have a whole header, each with fuzzed bytes after that.
PictureMetadata fuzzedMetadata(FuzzedDataProvider& in)
{
    PictureMetadata metadata;
    if (in.ConsumeBool())
        metadata.exif = in.ConsumeBool() ? std::vector<std::uint8_t>{'M', 'M', 0, 42, 0, 0, 0, 8}
                                         : std::vector<std::uint8_t>{'I', 'I', 42, 0, 8, 0, 0, 0};
    const auto exif = in.ConsumeBytes<std::uint8_t>(in.ConsumeIntegralInRange(0, 2048));
    metadata.exif.insert(metadata.exif.end(), exif.begin(), exif.end());
    if (in.ConsumeBool()) {
        std::vector<std::uint8_t> icc(132 + in.ConsumeIntegralInRange(0, 512));
        in.ConsumeData(icc.data(), icc.size());
        for (int i = 0; i < 4; ++i)
            icc[std::size_t(i)] = static_cast<std::uint8_t>(icc.size() >> (24 - 8 * i));
        std::copy_n("acsp", 4, icc.begin() + 36);
        metadata.icc = icc;
    }
    return metadata;
}

// The bytes written into a pipe, which cannot seek.
std::vector<std::uint8_t> writtenToPipe(const TBitmap24& views, const JpegSettings& jpeg,
                                        const PictureMetadata& metadata)
{
    int ends[2];
    check(::pipe(ends) == 0);
    std::vector<std::uint8_t> received;
    std::thread reader([&] {
        std::uint8_t buffer[65536];
        for (ssize_t got; (got = ::read(ends[0], buffer, sizeof buffer)) > 0;)
            received.insert(received.end(), buffer, buffer + got);
    });
    WritePictureFile(views, "/proc/self/fd/" + std::to_string(ends[1]), PictureFileFormat::Mpo,
                     jpeg, metadata);
    ::close(ends[1]);
    reader.join();
    ::close(ends[0]);
    return received;
}

struct Folder {
    Folder()
    {
        char name[] = "/tmp/orva-mpo-fuzz-XXXXXX";
        check(::mkdtemp(name) != nullptr);
        path = name;
        std::signal(SIGPIPE, SIG_IGN);
    }
    ~Folder() { fs::remove_all(path); }
    std::string operator/(const char* name) const { return (path / name).string(); }
    fs::path path;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const Folder folder;
    FuzzedDataProvider in(data, size);
    const int width = in.ConsumeIntegralInRange(1, LargestSide);
    const int height = in.ConsumeIntegralInRange(1, LargestSide);
    const JpegSettings jpeg{in.ConsumeIntegralInRange(1, 100), in.ConsumeBool()};
    const PictureMetadata metadata = fuzzedMetadata(in);
    const TBitmap24 left = fuzzedPicture(in, width, height);
    const TBitmap24 right = fuzzedPicture(in, width, height);
    TBitmap24 views(2 * width, height);
    for (int r = 0; r < height; ++r) {
        std::copy_n(left.Row(r), 3 * width, views.Row(r));
        std::copy_n(right.Row(r), 3 * width, views.Row(r) + 3 * width);
    }

    const std::string mpo = folder / "pair.mpo";
    WritePictureFile(views, mpo, PictureFileFormat::Mpo, jpeg, metadata);
    const std::vector<std::uint8_t> bytes = testing_support::FileContent(mpo);
    check(writtenToPipe(views, jpeg, metadata) == bytes);
    check(IndexedSecondImage(bytes) == JpegImageEnd(bytes));

    StereoRows read = OpenStereoInput({mpo});
    const char* names[] = {"left.jpg", "right.jpg"};
    const TBitmap24* written[] = {&left, &right};
    RowSource* sources[] = {read.left.get(), read.right.get()};
    for (int view = 0; view < 2; ++view) {
        const std::string alone = folder / names[view];
        WritePictureFile(*written[view], alone, PictureFileFormat::Jpeg, jpeg, metadata);
        check(ReadAllRows(*sources[view]) == ReadPictureFile(alone));
    }
    return 0;
}
