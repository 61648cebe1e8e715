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
#include "tools/ToolFailure.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr const char* Program = "orva3d-simulate";
constexpr const char* Usage =
    "Usage: orva3d-simulate [--eye-views PREFIX] [orva3d-mix options] LEFT RIGHT | PAIR\n"
    "Prints what each eye sees of the anaglyph that orva3d-mix makes of the pair with\n"
    "these options (orva3d-mix --help lists them), as docs/GLASSES.md defines it.\n"
    "--eye-views also writes what each eye sees, in grey, to PREFIX-left.png and\n"
    "PREFIX-right.png.\n";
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

// The job's method run on its own pair and on pictures given to it, each
// result written by the mixer's job into a temporary folder and read back.
class MethodRuns {
public:
    explicit MethodRuns(const orva::MixJob& job) : job_(job) {}

    orva::TBitmap24 Anaglyph() const { return run(job_, orva::OutputLayout::Anaglyph); }

    // The pair's views as the mix places them: its side-by-side output halved.
    std::pair<orva::TBitmap24, orva::TBitmap24> Views() const
    {
        const orva::TBitmap24 both = run(job_, orva::OutputLayout::SideBySide);
        return {half(both, false), half(both, true)};
    }

    // The method applied to two pictures as they are: no alignment, no shift.
    orva::TBitmap24 Of(const orva::TBitmap24& left, const orva::TBitmap24& right) const
    {
        orva::MixJob pictures = job_;
        pictures.input = {.leftPath = folder_ / "left.bmp", .rightPath = folder_ / "right.bmp"};
        orva::WritePictureFile(left, pictures.input.leftPath, orva::PictureFileFormat::Bmp);
        orva::WritePictureFile(right, pictures.input.rightPath, orva::PictureFileFormat::Bmp);
        pictures.alignment.reset();
        pictures.composition.depth = pictures.composition.upDown = 0;
        return run(pictures, orva::OutputLayout::Anaglyph);
    }

private:
    orva::TBitmap24 run(orva::MixJob job, orva::OutputLayout layout) const
    {
        job.output = {.path = folder_ / "result.bmp",
                      .format = orva::PictureFileFormat::Bmp,
                      .layout = layout};
        orva::StreamNotes notes(std::cerr);
        orva::RunJob(job, notes);
        return orva::ReadPictureFile(job.output.path);
    }

    static orva::TBitmap24 half(const orva::TBitmap24& sideBySide, bool right)
    {
        const int width = sideBySide.Width() / 2;
        orva::TBitmap24 view(width, sideBySide.Height());
        for (int y = 0; y < view.Height(); ++y)
            std::copy_n(sideBySide.Row(y) + (right ? 3 * width : 0), 3 * width, view.Row(y));
        return view;
    }

    orva::MixJob job_;
    TemporaryFolder folder_;
};

std::string figure(double value, int decimals, bool sign = false)
{
    char text[32];
    std::snprintf(text, sizeof text, sign ? "%+.*f" : "%.*f", decimals, value);
    return text;
}

// Four decimals, more than any table shows, so that means of them round once.
constexpr int Decimals = 4;

void printPerEye(const std::string& name, orva::PerEye values, double scale, bool sign = false)
{
    std::cout << name << ": left " << figure(scale * values.left, Decimals, sign) << " right "
              << figure(scale * values.right, Decimals, sign) << '\n';
}

void simulate(const orva::MixJob& job, const std::string& eyeViews)
{
    const orva::GlassesModel model = orva::ModelOf(job.composition.glasses);
    const orva::AnaglyphViewer viewer(model.data);
    const MethodRuns runs(job);
    const auto [left, right] = runs.Views();
    std::cout << (model.approximate ? "model (figures approximate): " : "model: ") << model.source
              << '\n';
    printPerEye("plain leak (%)", orva::PlainLeak(viewer, job.composition.glasses), 100);
    const orva::ColourErrors errors = orva::MeanColourErrors(viewer, left, right, runs.Anaglyph());
    printPerEye("mean CIEDE2000, eye adapted to its filter", errors.adapted, 1);
    printPerEye("mean CIEDE2000, against the display's white", errors.absolute, 1);
    printPerEye("mean luminance seen (% of the filter's white)",
                orva::MeanLuminance(viewer, runs.Anaglyph()), 100);

    for (const double background : {0.5, 0.1}) {
        const orva::GhostTestPair pair = orva::MakeGhostTestPair(background);
        const orva::PerEye ghost = {
            orva::GhostContrast(viewer, orva::Eye::Left, runs.Of(pair.plain, pair.withSquare)),
            orva::GhostContrast(viewer, orva::Eye::Right, runs.Of(pair.withSquare, pair.plain))};
        printPerEye("ghost contrast on " + figure(100 * background, 0) + " % grey (%)", ghost, 100,
                    true);
    }

    const double rivalry = orva::Rivalry(viewer, runs.Of(left, left), runs.Of(right, right));
    std::cout << "rivalry (%): " << figure(100 * rivalry, Decimals) << '\n';

    if (eyeViews.empty())
        return;
    for (const auto& [eye, name] :
         {std::pair{orva::Eye::Left, "-left.png"}, std::pair{orva::Eye::Right, "-right.png"}})
        orva::WritePictureFile(orva::SeenByEye(viewer, eye, runs.Anaglyph()), eyeViews + name,
                               orva::PictureFileFormat::Png);
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string eyeViews;
    if (arguments.size() >= 2 && arguments[0] == "--eye-views") {
        eyeViews = arguments[1];
        arguments.erase(arguments.begin(), arguments.begin() + 2);
    }
    orva::MixCommand command;
    try {
        // The mixer's own parser, given an OUT that the runs replace.
        arguments.push_back("simulated.bmp");
        command = orva::ParseCommandLine(arguments);
        if (command.kind == orva::CommandKind::Help) {
            std::cout << Usage;
            return 0;
        }
        if (command.kind != orva::CommandKind::Mix)
            throw orva::UsageError("give one pair, without --batch, --suggest or --version");
    } catch (const orva::UsageError& error) {
        std::cerr << Program << ": " << error.what() << '\n' << Usage;
        return 2;
    } catch (...) {
        return orva::TellToolFailure(Program);
    }
    try {
        simulate(command.job, eyeViews);
        return 0;
    } catch (...) {
        return orva::TellToolFailure(Program);
    }
}
