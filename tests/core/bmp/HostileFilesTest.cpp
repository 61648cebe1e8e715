// Files made to hurt the reader: claims of huge pictures must fail before
// anything is allocated for them, and every file kept in tests/data/hostile/
// (the hostile inputs found so far, and any crasher a fuzzer finds) is
// replayed here through the reader. The fuzz replay programs feed the same
// files to every fuzzer, and the mixer's own tests replay them end to end.
#include "core/bmp/BmpReader.h"
#include "core/files/LoadError.h"
#include "tests/support/BmpBuilder.h"
#include "tests/support/TestPictures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <new>
#include <string>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace orva {
namespace {

using namespace testing_support;

// What a decode in a memory-capped child process ended with.
enum class Ending { Refused, OutOfMemory, Decoded, Crashed };

constexpr std::size_t MemoryHeadroom = std::size_t(64) << 20;

#ifdef __SANITIZE_ADDRESS__
// The sanitizer's shadow memory needs terabytes of address space.
constexpr bool AddressSpaceCanBeCapped = false;
#else
constexpr bool AddressSpaceCanBeCapped = true;
#endif

// The child's address space is capped at MemoryHeadroom above what it maps
// already, so any allocation for the claimed picture fails with bad_alloc.
std::size_t mappedBytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with("VmSize:"))
            return std::stoull(line.substr(7)) * 1024;
    return 0;
}

Ending decodeWithCappedMemory(const Bytes& file)
{
    const pid_t child = fork();
    if (child == 0) {
        if (AddressSpaceCanBeCapped) {
            const rlimit cap{mappedBytes() + MemoryHeadroom, RLIM_INFINITY};
            setrlimit(RLIMIT_AS, &cap);
        }
        try {
            DecodeBmp(file);
            _exit(int(Ending::Decoded));
        } catch (const LoadError&) {
            _exit(int(Ending::Refused));
        } catch (const std::bad_alloc&) {
            _exit(int(Ending::OutOfMemory));
        }
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? static_cast<Ending>(WEXITSTATUS(status)) : Ending::Crashed;
}

struct HugeClaim {
    const char* name;
    BmpFields fields;
    LoadErrorKind kind;
};

void PrintTo(const HugeClaim& c, std::ostream* out)
{
    *out << c.name;
}

BmpFields claim(int width, int height, std::uint16_t bits = 24, std::uint32_t compression = 0)
{
    BmpFields f;
    f.width = width;
    f.height = height;
    f.bitsPerPixel = bits;
    f.compression = compression;
    if (bits <= 8)
        f.palette = std::vector<Bgr>(2, Bgr{1, 2, 3});
    return f;
}

class HugeClaims : public testing::TestWithParam<HugeClaim> {};

TEST_P(HugeClaims, FailBeforeAnythingIsAllocated)
{
    const Bytes file = MakeBmp(GetParam().fields);
    ASSERT_LE(file.size(), 70u);
    try {
        DecodeBmp(file);
        FAIL() << "a tiny file cannot hold this picture";
    } catch (const LoadError& error) {
        EXPECT_EQ(error.kind(), GetParam().kind) << error.what();
    }
    if (AddressSpaceCanBeCapped) {
        EXPECT_EQ(decodeWithCappedMemory(file), Ending::Refused);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, HugeClaims,
    testing::Values(
        HugeClaim{"FiftyThousandSquare", claim(50000, 50000), LoadErrorKind::TooLarge},
        HugeClaim{"AtThePixelCap", claim(16384, 16384), LoadErrorKind::Truncated},
        HugeClaim{"TopDownAtThePixelCap", claim(16384, -16384), LoadErrorKind::Truncated},
        HugeClaim{"OneBitAtThePixelCap", claim(16384, 16384, 1), LoadErrorKind::Truncated},
        HugeClaim{"WidestCoreHeader",
                  [] {
                      BmpFields f = claim(65535, 65535);
                      f.headerSize = 12;
                      return f;
                  }(),
                  LoadErrorKind::TooLarge},
        HugeClaim{"RleBeyondItsCap", claim(8193, 8192, 8, 1), LoadErrorKind::TooLarge}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HugeClaims, RleAtItsCapIsTheLargestAllocationATinyFileCanCause)
{
    if (!AddressSpaceCanBeCapped)
        GTEST_SKIP() << "the address space of a sanitized process cannot be capped";
    // 64 megapixels of RLE data can be a few bytes long, so the reader accepts
    // the claim; this also shows that the memory cap above bites.
    EXPECT_EQ(decodeWithCappedMemory(MakeBmp(claim(8192, 8192, 8, 1))), Ending::OutOfMemory);
}

TEST(KeptHostileFiles, AreRefusedOrReadWithinTheCapAndNeverCrashTheReader)
{
    const std::filesystem::path kept = ORVA_HOSTILE_DIR;
    int replayed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kept)) {
        if (!entry.is_regular_file() || entry.path().filename() == "README.md")
            continue;
        const Ending ending = decodeWithCappedMemory(FileContent(entry.path()));
        EXPECT_TRUE(ending == Ending::Refused || ending == Ending::Decoded)
            << entry.path().filename() << " ended with " << int(ending);
        ++replayed;
    }
    EXPECT_GT(replayed, 0) << "nothing found in " << kept;
}

} // namespace
} // namespace orva
