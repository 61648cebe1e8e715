// orva3d-simulate: what each eye sees of a method's anaglyph through its
// glasses. It takes orva3d-mix's options and pair (without OUT), has the
// mixer's own job make the pictures it measures in a temporary folder (the
// views as the mix places them, the anaglyph, the method applied to each
// view given twice, and the ghost test pairs) and prints the figures that
// docs/GLASSES.md defines.
#include "cli/command/CommandLine.h"
#include "cli/job/RunJob.h"
#include "core/files/FileError.h"
#include "formats/PictureFiles.h"
#include "simulation/GhostTest.h"
#include "simulation/GlassesModel.h"
#include "simulation/ViewingFigures.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr const char* Program = "orva3d-simulate";
namespace fs = std::filesystem;

// A folder of its own under the system's temporary folder, removed at the end.
class TemporaryFolder {
public:
    TemporaryFolder()
    {
        std::string name = (fs::temp_directory_path() / "orva3d-simulate-XXXXXX").string();
        if (!mkdtemp(name.data()))
            throw orva::FileError(name, "cannot make a temporary folder");
        path_ = name;
    }
    ~TemporaryFolder()
    {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

// Mixes the job into a BMP file and reads it back.
orva::TBitmap24 mix(orva::MixJob job, const std::string& path,
                    orva::OutputLayout layout = orva::OutputLayout::Anaglyph)
{
    job.output = {.path = path, .format = orva::PictureFileFormat::Bmp, .layout = layout};
    orva::RunJob(job, std::cerr);
    return orva::ReadPictureFile(path);
}

// The job's method applied to two BMP files as they are: no alignment, no
// shift, whatever the job itself does to its pair.
orva::TBitmap24 mixFiles(const orva::MixJob& job, const std::string& left, const std::string& right,
                         const std::string& out)
{
    orva::MixJob files = job;
    files.input = {.leftPath = left, .rightPath = right};
    files.alignment.reset();
    files.composition.depth = files.composition.upDown = 0;
    return mix(files, out);
}

orva::TBitmap24 half(const orva::TBitmap24& sideBySide, bool right)
{
    const int width = sideBySide.Width() / 2;
    orva::TBitmap24 view(width, sideBySide.Height());
    for (int y = 0; y < view.Height(); ++y)
        std::copy_n(sideBySide.Row(y) + (right ? 3 * width : 0), 3 * width, view.Row(y));
    return view;
}

std::string figure(double value, int decimals, bool sign = false)
{
    char text[32];
    std::snprintf(text, sizeof text, sign ? "%+.*f" : "%.*f", decimals, value);
    return text;
}

void printPerEye(const std::string& name, orva::PerEye values, double scale, int decimals,
                 bool sign = false)
{
    std::cout << name << ": left " << figure(scale * values.left, decimals, sign) << " right "
              << figure(scale * values.right, decimals, sign) << '\n';
}

void simulate(const orva::MixJob& job)
{
    const orva::GlassesModel model = orva::ModelOf(job.composition.glasses);
    const orva::AnaglyphViewer viewer(model.data);
    const TemporaryFolder folder;

    const orva::TBitmap24 views = mix(job, folder / "views.bmp", orva::OutputLayout::SideBySide);
    const orva::TBitmap24 left = half(views, false), right = half(views, true);
    const orva::TBitmap24 anaglyph = mix(job, folder / "anaglyph.bmp");
    orva::WritePictureFile(left, folder / "left.bmp", orva::PictureFileFormat::Bmp);
    orva::WritePictureFile(right, folder / "right.bmp", orva::PictureFileFormat::Bmp);
    const double rivalry = orva::Rivalry(
        viewer, mixFiles(job, folder / "left.bmp", folder / "left.bmp", folder / "ll.bmp"),
        mixFiles(job, folder / "right.bmp", folder / "right.bmp", folder / "rr.bmp"));

    std::cout << (model.approximate ? "model (figures approximate): " : "model: ") << model.source
              << '\n';
    printPerEye("plain leak (%)", orva::PlainLeak(viewer, job.composition.glasses), 100, 2);
    const orva::ColourErrors errors = orva::MeanColourErrors(viewer, left, right, anaglyph);
    printPerEye("mean CIEDE2000, eye adapted to its filter", errors.adapted, 1, 3);
    printPerEye("mean CIEDE2000, against the display's white", errors.absolute, 1, 3);
    for (const double background : {0.5, 0.1}) {
        const orva::GhostTestPair pair = orva::MakeGhostTestPair(background);
        orva::WritePictureFile(pair.plain, folder / "plain.bmp", orva::PictureFileFormat::Bmp);
        orva::WritePictureFile(pair.withSquare, folder / "square.bmp",
                               orva::PictureFileFormat::Bmp);
        const orva::PerEye ghost = {
            orva::GhostContrast(
                viewer, orva::Eye::Left,
                mixFiles(job, folder / "plain.bmp", folder / "square.bmp", folder / "ghost.bmp")),
            orva::GhostContrast(
                viewer, orva::Eye::Right,
                mixFiles(job, folder / "square.bmp", folder / "plain.bmp", folder / "ghost.bmp"))};
        printPerEye("ghost contrast on " + figure(100 * background, 0) + " % grey (%)", ghost, 100,
                    2, true);
    }
    std::cout << "rivalry (%): " << figure(100 * rivalry, 2) << '\n';
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> arguments(argv + 1, argv + argc);
    orva::MixCommand command;
    try {
        // The mixer's own parser, given an OUT that the runs replace.
        arguments.push_back("simulated.bmp");
        command = orva::ParseCommandLine(arguments);
        if (command.kind != orva::CommandKind::Mix)
            throw orva::UsageError("give one pair and the mixer's options for it, no " +
                                   std::string("--batch, --suggest, --help or --version"));
    } catch (const orva::UsageError& error) {
        std::cerr << Program << ": " << error.what() << "\nUsage: " << Program
                  << " [orva3d-mix options] LEFT RIGHT | PAIR\n";
        return 2;
    } catch (const orva::FileError& error) {
        std::cerr << Program << ": " << error.file() << ": " << error.what() << '\n';
        return 1;
    }
    try {
        simulate(command.job);
        return 0;
    } catch (const orva::FileError& error) {
        std::cerr << Program << ": " << error.file() << ": " << error.what() << '\n';
    } catch (const std::exception& error) {
        std::cerr << Program << ": " << error.what() << '\n';
    }
    return 1;
}
