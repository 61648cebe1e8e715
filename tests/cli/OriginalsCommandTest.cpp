// A result never replaces a file the mixer did not make: an existing OUT is
// replaced when it carries the mark of an earlier result (or, in a batch,
// when the batch record lists it), or with --overwrite; the pictures and the
// matrix file a job reads are never replaced. A refusal is one line, comes
// before any work, and leaves the folder as it was.
#include "core/bmp/BmpWriter.h"
#include "tests/support/JpegFixtures.h"
#include "tests/support/MixerProcess.h"
#include "tests/support/OutsideTools.h"
#include "tests/support/PngFixtures.h"
#include "tests/support/TestPictures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace orva {
namespace {

using namespace testing_support;
namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

class Originals : public testing::Test {
protected:
    void SetUp() override
    {
        WriteContent(dir / "left.jpg", EncodeJpeg(CoordinatePicture(48, 32, 1)));
        WriteContent(dir / "right.jpg", EncodeJpeg(CoordinatePicture(48, 32, 2)));
        WriteContent(dir / "left.png",
                     EncodePicturePng(CoordinatePicture(48, 32, 1), false, nullptr));
        WriteContent(dir / "right.png",
                     EncodePicturePng(CoordinatePicture(48, 32, 2), false, nullptr));
        WriteBmpFile(CoordinatePicture(48, 32, 3), dir / "left.bmp");
        WriteBmpFile(CoordinatePicture(48, 32, 4), dir / "right.bmp");
        fs::copy_file(ORVA_REALPAIRS_DIR "/sugarshack.mpo", dir / "IMG_1.MPO");
        // A camera's companion JPEG, and files of other programs in every
        // format a result may be written in.
        WriteContent(dir / "IMG_1.JPG", EncodeJpeg(CoordinatePicture(40, 30, 5)));
        WriteContent(dir / "old-3d.jpg", EncodeJpeg(CoordinatePicture(50, 33, 6)));
        WriteContent(dir / "photo.png",
                     EncodePicturePng(CoordinatePicture(40, 30, 7), false, nullptr));
        WriteBmpFile(CoordinatePicture(40, 30, 8), dir / "photo.bmp");
        WriteContent(dir / "photo.gif", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, ';'});
        std::ofstream(dir / "m.txt") << "1 0 0 0 0 0\n0 0 0 0 1 0\n0 0 0 0 0 1\n";
    }
    std::string path(const std::string& name) const { return (dir / name).string(); }
    // Runs the mixer in the folder: @name in arguments is the file name there.
    Outcome run(std::string arguments) const
    {
        for (std::size_t at = arguments.find('@'); at != std::string::npos;
             at = arguments.find('@', at))
            arguments.replace(at, 1, (dir.path() / "").string());
        return runMixer(arguments, logs);
    }
    std::map<std::string, Bytes> folder() const
    {
        std::map<std::string, Bytes> files;
        for (const auto& entry : fs::recursive_directory_iterator(dir.path()))
            if (entry.is_regular_file())
                files[fs::relative(entry.path(), dir.path()).string()] = FileContent(entry.path());
        return files;
    }

    ScratchDirectory dir;
    ScratchDirectory logs;
};

TEST_F(Originals, AFileOfAnotherProgramIsRefusedInOneLineBeforeAnyWork)
{
    struct Case {
        const char* arguments;
        const char* kept;
    };
    const Case cases[] = {
        {"@IMG_1.MPO @IMG_1.JPG", "IMG_1.JPG"},
        {"@old-3d.jpg @left.jpg @right.jpg", "right.jpg"},
        // LEFT RIGHT with OUT forgotten, one picture being read as both views.
        {"--layout sbs @left.png @photo.png", "photo.png"},
        {"@left.png @right.png @photo.png", "photo.png"},
        {"@left.bmp @right.bmp @photo.bmp", "photo.bmp"},
        {"--output-layout wiggle @left.png @right.png @photo.gif", "photo.gif"},
        {"--output-format mpo @left.jpg @right.jpg @IMG_1.JPG", "IMG_1.JPG"},
        {"--output-format jps @left.jpg @right.jpg @old-3d.jpg", "old-3d.jpg"},
        // The check comes before the pictures are read: a missing one is not reported.
        {"@missing.jpg @right.jpg @old-3d.jpg", "old-3d.jpg"},
        {"--calibration-chart @photo.png", "photo.png"},
    };
    for (const Case& test : cases) {
        const std::string arguments = test.arguments;
        const auto before = folder();
        const Outcome outcome = run(arguments);
        EXPECT_EQ(outcome.status, 1) << arguments;
        EXPECT_EQ(outcome.errors, "orva3d-mix: " + path(test.kept) +
                                      ": not made by orva3d-mix, so it is not replaced: give "
                                      "--overwrite to replace it\n")
            << arguments;
        EXPECT_EQ(folder(), before) << arguments;
    }
}

TEST_F(Originals, AnInputIsNeverReplacedEvenWithOverwrite)
{
    const auto before = folder();
    for (const std::string arguments :
         {"--output-format png --matrix @m.txt @left.png @right.png @m.txt",
          "--overwrite --output-format png --matrix @m.txt @left.png @right.png @m.txt",
          "--overwrite @left.jpg @right.jpg @right.jpg"}) {
        const Outcome outcome = run(arguments);
        EXPECT_EQ(outcome.status, 2) << arguments;
        EXPECT_NE(outcome.errors.find("an original is never written over"), std::string::npos)
            << outcome.errors;
    }
    EXPECT_EQ(folder(), before);
}

// The same command run twice just works, in every format, and the mark that
// lets it is what other programs show as the result's software.
TEST_F(Originals, ARunAgainReplacesItsOwnResultInEveryFormat)
{
    const std::vector<std::pair<std::string, std::string>> results = {
        {"@left.png @right.png @out.bmp", ""},
        {"@left.png @right.png @out.png", "Software"},
        {"@left.png @right.png @out.jpg", "CreatorTool"},
        {"--output-format jps @left.png @right.png @out.jps", "CreatorTool"},
        {"--output-format mpo @left.png @right.png @out.mpo", "CreatorTool"},
        {"@left.png @right.png @out.gif", "Comment"},
    };
    for (const auto& [arguments, tag] : results) {
        ASSERT_EQ(run(arguments).status, 0) << arguments;
        const std::string out = path(arguments.substr(arguments.rfind('@') + 1));
        const auto first = fs::last_write_time(out);
        const Outcome again = run("--depth 2 " + arguments);
        EXPECT_EQ(again.status, 0) << arguments << ": " << again.errors;
        EXPECT_NE(fs::last_write_time(out), first) << arguments;
        if (tag.empty())
            EXPECT_EQ(PythonOutput(logs.path(),
                                   "import os, sys\n"
                                   "print(os.getxattr(sys.argv[1], 'user.orva3d.made').decode())\n",
                                   "'" + out + "'"),
                      "Orva3D " ORVA_VERSION "\n");
        else
            EXPECT_EQ(Exiftool("-s3 -" + tag + " '" + out + "'"), "Orva3D " ORVA_VERSION "\n")
                << arguments;
    }
}

TEST_F(Originals, OverwriteReplacesAFileOfAnotherProgram)
{
    const Outcome outcome = run("--overwrite @IMG_1.MPO @IMG_1.JPG");
    ASSERT_EQ(outcome.status, 0) << outcome.errors;
    EXPECT_EQ(Exiftool("-s3 -CreatorTool '" + path("IMG_1.JPG") + "'"),
              "Orva3D " ORVA_VERSION "\n");
}

// In a batch the record says which results an earlier run made: a stray
// picture of a result's name fails its pair alone, and a run again (or
// --overwrite) replaces what it may.
TEST_F(Originals, ABatchReplacesOnlyTheResultsItsRecordLists)
{
    fs::create_directories(dir / "D");
    for (const std::string name : {"q_l.png", "q_r.png", "s_l.png", "s_r.png"})
        fs::copy_file(dir / (name[2] == 'l' ? "left.png" : "right.png"), dir / "D" / name);
    fs::copy_file(dir / "IMG_1.JPG", dir / "D" / "q.jpg");
    const Bytes photo = FileContent(dir / "D" / "q.jpg");

    const Outcome first = run("--batch @D --out @D");
    EXPECT_EQ(first.status, 1);
    EXPECT_NE((first.output + first.errors)
                  .find("q: failed: " + path("D/q.jpg") +
                        ": not made by orva3d-mix, so it is not replaced: give "
                        "--overwrite to replace it"),
              std::string::npos)
        << first.output << first.errors;
    EXPECT_EQ(FileContent(dir / "D" / "q.jpg"), photo);
    ASSERT_TRUE(fs::exists(dir / "D" / "s.jpg"));

    const Outcome again = run("--batch @D --out @D --force");
    EXPECT_EQ(again.status, 1);
    EXPECT_NE(again.output.find("s: wrote"), std::string::npos) << again.output;
    EXPECT_EQ(FileContent(dir / "D" / "q.jpg"), photo);

    const Outcome overwriting = run("--batch @D --out @D --overwrite");
    EXPECT_EQ(overwriting.status, 0) << overwriting.output << overwriting.errors;
    EXPECT_NE(FileContent(dir / "D" / "q.jpg"), photo);
}

} // namespace
} // namespace orva
