/*
 * Checks the BMP writer mostly through real files: a test saves a small picture into a scratch
 * directory, then reads back its bytes, size or permissions. The header and the row stride are
 * also checked directly. The failure tests cover what WriteError reports and that an existing file
 * survives a failed save.
 */
#include "core/bmp/BmpWriter.h"
#include "core/files/WriteError.h"
#include "tests/support/LockedDirectory.h"
#include "tests/support/TestPictures.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace orva {
namespace {

using namespace testing_support;
using Bytes = std::vector<std::uint8_t>;

// The expected header is 54 bytes long, the offset at which the row test below starts reading
// pixels.
TEST(BmpWriter, HeaderOfFiveByThree)
{
    const auto header = BmpHeader(5, 3);
    const Bytes expected{0x42, 0x4D, 0x66, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x36,
                         0x00, 0x00, 0x00, 0x28, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00,
                         0x03, 0x00, 0x00, 0x00, 0x01, 0x00, 0x18, 0x00, 0x00, 0x00, 0x00,
                         0x00, 0x30, 0x00, 0x00, 0x00, 0x23, 0x2E, 0x00, 0x00, 0x23, 0x2E,
                         0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    EXPECT_EQ(Bytes(header.begin(), header.end()), expected);
}

// stride is width * 3 rounded up to a multiple of 4, and fileSize is 54 + stride * height. For 5 ×
// 3, 15 becomes 16 and 54 + 48 = 102.
struct SizeCase {
    int width, height;
    std::size_t stride, fileSize;
};

class WrittenSizes : public testing::TestWithParam<SizeCase> {};

TEST_P(WrittenSizes, RowsArePaddedByWidthModFour)
{
    const SizeCase c = GetParam();
    ScratchDirectory dir;
    WriteBmpFile(TBitmap24(c.width, c.height), dir / "out.bmp");
    EXPECT_EQ(BmpRowStride(c.width), c.stride);
    EXPECT_EQ(FileContent(dir / "out.bmp").size(), c.fileSize);
}

INSTANTIATE_TEST_SUITE_P(Pictures, WrittenSizes,
                         testing::Values(SizeCase{5, 3, 16, 102}, SizeCase{8, 2, 24, 102},
                                         SizeCase{1, 1, 4, 58}, SizeCase{6, 1, 20, 74}));

TEST(BmpWriter, RowsGoBottomUpWithZeroPadding)
{
    TBitmap24 picture(1, 2);
    SetPixel(picture, 0, 0, {1, 2, 3}); // top row
    SetPixel(picture, 0, 1, {4, 5, 6});
    ScratchDirectory dir;
    WriteBmpFile(picture, dir / "out.bmp");
    const Bytes file = FileContent(dir / "out.bmp");
    // Two rows of 4 bytes after 54 give 62. The check is fatal because a shorter file would make
    // the range below invalid.
    ASSERT_EQ(file.size(), 62u);
    EXPECT_EQ(Bytes(file.begin() + 54, file.end()), (Bytes{4, 5, 6, 0, 1, 2, 3, 0}));
}

TEST(BmpWriter, SavingTwiceOverwritesCompletely)
{
    ScratchDirectory dir;
    // The first save is 54 + 40 * 120 = 4854 bytes, so any leftover tail would show in the size
    // after the second.
    WriteBmpFile(TBitmap24(40, 40), dir / "out.bmp");
    WriteBmpFile(FilledPicture(1, 1, {7, 8, 9}), dir / "out.bmp");
    EXPECT_EQ(FileContent(dir / "out.bmp").size(), 58u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1)
        << "no temporary file may be left behind";
}

TEST(BmpWriter, NameNearTheSystemLimitIsSaved)
{
    ScratchDirectory dir;
    // 251 + 4 = 255 bytes, the usual limit for one name, so a temporary name made by lengthening
    // this one would be refused.
    const std::string name = std::string(251, 'n') + ".bmp";
    WriteBmpFile(TBitmap24(2, 2), dir / name);
    EXPECT_EQ(FileContent(dir / name).size(), 70u);
}

TEST(BmpWriter, MissingDirectoryGivesTheSystemReason)
{
    ScratchDirectory dir;
    try {
        WriteBmpFile(TBitmap24(2, 2), dir / "missing" / "out.bmp");
        FAIL() << "writing into a missing directory must fail";
    } catch (const WriteError& error) {
        EXPECT_EQ(error.systemError(), ENOENT);
        EXPECT_EQ(error.file(), (dir / "missing" / "out.bmp").string());
        EXPECT_STREQ(error.what(), "No such file or directory");
    }
}

TEST(BmpWriter, FailedSaveKeepsTheExistingFile)
{
    ScratchDirectory dir;
    const Bytes previous{'o', 'l', 'd'};
    WriteContent(dir / "out.bmp", previous);
    // Taken only after the old content is written, and declared after dir so that it is destroyed
    // first.
    const LockedDirectory lock(dir.path());
    if (!lock.locked())
        GTEST_SKIP() << LockedDirectory::SkipReason;
    EXPECT_THROW(WriteBmpFile(TBitmap24(3, 3), dir / "out.bmp"), WriteError);
    EXPECT_EQ(FileContent(dir / "out.bmp"), previous);
}

TEST(BmpWriter, NewFileGetsTheUsualPermissions)
{
    ScratchDirectory dir;
    // The mask belongs to the whole process, so it is fixed for the save and then put back. With
    // 022, a file created as 0666 ends up 0644.
    const mode_t mask = umask(022);
    WriteBmpFile(TBitmap24(2, 2), dir / "out.bmp");
    umask(mask);
    struct stat status {};
    ASSERT_EQ(stat((dir / "out.bmp").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0644u);
}

} // namespace
} // namespace orva
