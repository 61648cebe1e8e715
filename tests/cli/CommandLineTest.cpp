#include "cli/command/CommandLine.h"
#include "cli/batch/BatchPairs.h"
#include "cli/command/OptionTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

namespace orva {
namespace {

MixCommand parse(std::vector<std::string> arguments)
{
    return ParseCommandLine(arguments);
}

MixJob job(std::vector<std::string> arguments)
{
    return ParseCommandLine(arguments).job;
}

// The defaults are for photographs: Dubois's method, and a file that holds
// both views (a camera's) aligned so that its background lies on the screen.
TEST(CommandLine, DefaultsForPhotographs)
{
    const MixCommand command = parse({"l.bmp", "r.bmp", "o.bmp"});
    EXPECT_EQ(command.kind, CommandKind::Mix);
    const MixJob& o = command.job;
    EXPECT_EQ(o.composition.mode, TMixMode::mmDubois);
    EXPECT_EQ(o.composition.depth, 0);
    EXPECT_EQ(o.composition.gamma, 0);
    EXPECT_EQ(o.composition.offsets, ChannelOffsets{});
    EXPECT_EQ(o.input.leftPath, "l.bmp");
    EXPECT_EQ(o.input.rightPath, "r.bmp");
    EXPECT_EQ(o.output.path, "o.bmp");
    EXPECT_EQ(o.output.format, PictureFileFormat::Bmp);
    EXPECT_FALSE(o.alignment);

    EXPECT_EQ(job({"pair.mpo", "o.jpg"}).alignment, Convergence::Far);
    EXPECT_EQ(job({"--layout=sbs", "pair.jpg", "o.jpg"}).alignment, Convergence::Far);
    EXPECT_FALSE(job({"--no-align", "pair.mpo", "o.jpg"}).alignment);

    const MixCommand batch = parse({"--batch=in", "--out=o"});
    EXPECT_EQ(batch.job.output.format, PictureFileFormat::Jpeg);
    EXPECT_EQ(batch.batch.oneFileAlignment, Convergence::Far);
    EXPECT_FALSE(parse({"--batch=in", "--out=o", "--no-align"}).batch.oneFileAlignment);
}

TEST(CommandLine, BothValueFormsAndNegativeValues)
{
    const MixJob o = job({"--mode=colour", "--depth", "-12", "l.bmp", "--updown=+7", "r.bmp",
                          "--red", "-128", "--green=64", "--blue", "-64", "--gamma=-5", "o.bmp"});
    EXPECT_EQ(o.composition.mode, TMixMode::mmColour);
    EXPECT_EQ(o.composition.depth, -12);
    EXPECT_EQ(o.composition.upDown, 7);
    EXPECT_EQ(o.composition.offsets, (ChannelOffsets{-128, 64, -64}));
    EXPECT_EQ(o.composition.gamma, -5);
    EXPECT_EQ(o.output.path, "o.bmp");
    EXPECT_EQ(job({"--mode", "half", "a", "b", "c.bmp"}).composition.mode, TMixMode::mmHalfColour);
}

TEST(CommandLine, MethodsBeyondTheWindowsModes)
{
    EXPECT_EQ(job({"--mode=dubois", "a", "b", "c.bmp"}).composition.mode, TMixMode::mmDubois);
    EXPECT_EQ(job({"--mode=optimised", "a", "b", "c.bmp"}).composition.mode, TMixMode::mmOptimised);
    EXPECT_EQ(job({"--mode=optimized", "a", "b", "c.bmp"}).composition.mode, TMixMode::mmOptimised);
    for (const char* glasses : {"red-cyan", "green-magenta", "amber-blue"})
        EXPECT_EQ(
            job({"--mode=faithful", "--glasses", glasses, "a", "b", "c.bmp"}).composition.mode,
            TMixMode::mmFaithful)
            << glasses;
}

TEST(CommandLine, GlassesDefaultToRedCyan)
{
    EXPECT_EQ(job({"a", "b", "c.bmp"}).composition.glasses, Glasses::RedCyan);
    EXPECT_EQ(job({"--glasses=green-magenta", "a", "b", "c.bmp"}).composition.glasses,
              Glasses::GreenMagenta);
    const MixJob amber = job({"--glasses", "amber-blue", "--mode=half", "a", "b", "c.bmp"});
    EXPECT_EQ(amber.composition.glasses, Glasses::AmberBlue);
    EXPECT_EQ(amber.composition.mode, TMixMode::mmHalfColour);
    EXPECT_EQ(job({"--glasses=red-cyan", "--mode=optimised", "a", "b", "c.bmp"}).composition.mode,
              TMixMode::mmOptimised);
}

TEST(CommandLine, GhostTakesLeaksInPercentOrTheGlassesOwn)
{
    EXPECT_FALSE(job({"a", "b", "c.bmp"}).composition.ghost);
    // Left out, the value is not taken from the file names after it.
    const MixJob own = job({"--ghost", "a", "b", "c.bmp"});
    ASSERT_TRUE(own.composition.ghost);
    EXPECT_FALSE(own.composition.ghost->leaks);
    EXPECT_EQ(own.input.leftPath, "a");
    for (const auto& arguments :
         {std::vector<std::string>{"--ghost", "15.5,4.6", "a", "b", "c.png"},
          std::vector<std::string>{"--ghost=15.5,4.6", "a", "b", "c.png"}}) {
        const MixJob given = job(arguments);
        ASSERT_TRUE(given.composition.ghost && given.composition.ghost->leaks);
        EXPECT_DOUBLE_EQ(given.composition.ghost->leaks->left, 0.155);
        EXPECT_DOUBLE_EQ(given.composition.ghost->leaks->right, 0.046);
    }
}

TEST(CommandLine, SwapExchangesTheEyes)
{
    const MixJob o = job({"--swap", "l.bmp", "r.bmp", "o.bmp"});
    EXPECT_EQ(o.input.leftPath, "l.bmp");
    EXPECT_EQ(o.input.rightPath, "r.bmp");
    EXPECT_TRUE(o.input.swapEyes);
    EXPECT_EQ(o.output.path, "o.bmp");
}

TEST(CommandLine, FileNamesOfEachForm)
{
    const MixJob mpo = job({"--swap", "pair.MPO", "o.png"});
    EXPECT_EQ(mpo.input.leftPath, "pair.MPO");
    EXPECT_EQ(mpo.input.rightPath, "");
    EXPECT_EQ(mpo.output.path, "o.png");
    EXPECT_EQ(mpo.output.format, PictureFileFormat::Png);
    EXPECT_TRUE(mpo.input.swapEyes);

    const MixCommand suggest = parse({"--suggest", "l.jpg", "r.jpg"});
    EXPECT_EQ(suggest.kind, CommandKind::Suggest);
    EXPECT_EQ(suggest.job.input.rightPath, "r.jpg");
    EXPECT_EQ(suggest.job.alignment, Convergence::Far);
    EXPECT_EQ(job({"--suggest", "p.mpo"}).input.leftPath, "p.mpo");
    EXPECT_TRUE(parse({"--suggest", "--json", "p.mpo"}).json);

    EXPECT_EQ(job({"--align", "--converge", "near", "l", "r", "o.bmp"}).alignment,
              Convergence::Near);
    EXPECT_EQ(job({"--align", "l", "r", "o.bmp"}).alignment, Convergence::Far);
    EXPECT_EQ(job({"--suggest", "--converge=near", "p.mpo"}).alignment, Convergence::Near);
    EXPECT_EQ(job({"--align", "--converge=none", "l", "r", "o.bmp"}).alignment, Convergence::None);

    const MixCommand batch =
        parse({"--batch", "in", "--out=out", "--force", "--output-format", "png"});
    EXPECT_EQ(batch.kind, CommandKind::Batch);
    EXPECT_EQ(batch.batch.directory, "in");
    EXPECT_EQ(batch.batch.outDirectory, "out");
    EXPECT_TRUE(batch.batch.force);
    EXPECT_EQ(batch.job.output.format, PictureFileFormat::Png);
    EXPECT_EQ(job({"--output-format=jpg", "a", "b", "c.png"}).output.format,
              PictureFileFormat::Jpeg);
}

// A format that holds the views only one way gives the result that layout,
// asked for or not; a wiggle is a GIF, also for a batch run.
TEST(CommandLine, FormatsThatHoldTheViewsOneWayGiveTheirLayout)
{
    const struct {
        std::vector<std::string> arguments;
        PictureFileFormat format;
        OutputLayout layout;
    } cases[] = {
        {{"--output-format=mpo", "l", "r", "o.mpo"},
         PictureFileFormat::Mpo,
         OutputLayout::SideBySide},
        {{"--output-format=mpo", "--output-layout=sbs", "l", "r", "o.jpg"},
         PictureFileFormat::Mpo,
         OutputLayout::SideBySide},
        {{"--output-format=jps", "l", "r", "o.jps"},
         PictureFileFormat::Jps,
         OutputLayout::CrossEyed},
        {{"l", "r", "o.GIF"}, PictureFileFormat::Gif, OutputLayout::Wiggle},
        {{"--output-layout=wiggle", "l", "r", "o.gif"},
         PictureFileFormat::Gif,
         OutputLayout::Wiggle},
        {{"--output-format=gif", "l", "r", "wiggle"}, PictureFileFormat::Gif, OutputLayout::Wiggle},
        {{"--batch", "in", "--out=o", "--output-layout=wiggle"},
         PictureFileFormat::Gif,
         OutputLayout::Wiggle},
        {{"--batch", "in", "--out=o", "--output-format=mpo"},
         PictureFileFormat::Mpo,
         OutputLayout::SideBySide},
    };
    for (const auto& c : cases) {
        const JobOutput output = job(c.arguments).output;
        EXPECT_EQ(output.format, c.format) << c.arguments[0];
        EXPECT_EQ(output.layout, c.layout) << c.arguments[0];
    }
}

TEST(CommandLine, OnePictureHoldingBothViews)
{
    const MixJob sbs = job({"--layout", "sbs", "pair.png", "o.bmp"});
    EXPECT_EQ(sbs.input.layout, StereoLayout::SideBySide);
    EXPECT_EQ(sbs.input.leftPath, "pair.png");
    EXPECT_EQ(sbs.input.rightPath, "");
    EXPECT_EQ(sbs.output.path, "o.bmp");
    EXPECT_FALSE(sbs.input.squeezed);

    const MixJob jps = job({"--squeezed", "pair.JPS", "o.png"});
    EXPECT_EQ(jps.input.layout, StereoLayout::CrossEyed);
    EXPECT_TRUE(jps.input.squeezed);
    EXPECT_EQ(job({"--layout=sbs", "pair.jps", "o.png"}).input.layout, StereoLayout::SideBySide);
    EXPECT_EQ(job({"--layout=over-under", "p.jpg", "o.png"}).input.layout, StereoLayout::OverUnder);

    const MixJob suggest = job({"--suggest", "--layout", "cross", "p.jpg"});
    EXPECT_EQ(suggest.input.leftPath, "p.jpg");
    EXPECT_EQ(suggest.input.layout, StereoLayout::CrossEyed);
}

// A picture whose name ends in a layout word is one file holding both views,
// on its own as in a batch: the single run and the batch's pairing read the
// same layout and squeeze from the same name, and a name with no such word
// is half of a pair in both.
TEST(CommandLine, OnePictureNamedByItsLayoutAsInABatch)
{
    const struct {
        const char* name;
        std::optional<StereoLayout> layout;
        bool squeezed;
    } cases[] = {
        {"capoda.left-right.jpg", StereoLayout::SideBySide, false},
        {"x_right-left.png", StereoLayout::CrossEyed, false},
        {"y-top-bottom.BMP", StereoLayout::OverUnder, false},
        {"z.HSBS.jpeg", StereoLayout::SideBySide, true},
        {"w_half-ou.jpg", StereoLayout::OverUnder, true},
        {"v.ou.png", StereoLayout::OverUnder, false},
        {"u_l.jpg", std::nullopt, false},
        {"sbs.jpg", std::nullopt, false},
    };
    for (const auto& c : cases) {
        const std::vector<BatchPair> pairs = PairBatchFiles({c.name}, {});
        if (!c.layout) {
            EXPECT_TRUE(pairs.empty() || !pairs[0].layout) << c.name;
            EXPECT_THROW(job({c.name, "o.png"}), UsageError) << c.name;
            continue;
        }
        ASSERT_EQ(pairs.size(), 1u) << c.name;
        EXPECT_EQ(pairs[0].layout, c.layout) << c.name;
        EXPECT_EQ(pairs[0].squeezed, c.squeezed) << c.name;
        for (const std::vector<std::string>& arguments :
             {std::vector<std::string>{std::string("dir/") + c.name, "o.png"},
              {"--suggest", c.name}}) {
            const MixJob single = job(arguments);
            EXPECT_EQ(single.input.layout, c.layout) << c.name;
            EXPECT_EQ(single.input.squeezed, c.squeezed) << c.name;
            EXPECT_EQ(single.input.rightPath, "") << c.name;
        }
    }
    // Two such names are two files of a pair; --layout says more than a name.
    const MixJob two = job({"a.sbs.png", "b.sbs.png", "o.png"});
    EXPECT_EQ(two.input.rightPath, "b.sbs.png");
    EXPECT_FALSE(two.input.layout);
    EXPECT_EQ(job({"--layout=cross", "a.sbs.png", "o.png"}).input.layout, StereoLayout::CrossEyed);
}

// --layout takes every word that a name may end in, a squeezed one with its
// squeeze, and lists the three of the help in its refusal.
TEST(CommandLine, LayoutTakesTheWordsOfNames)
{
    const struct {
        const char* word;
        StereoLayout layout;
        bool squeezed;
    } cases[] = {
        {"left-right", StereoLayout::SideBySide, false},
        {"right-left", StereoLayout::CrossEyed, false},
        {"top-bottom", StereoLayout::OverUnder, false},
        {"ou", StereoLayout::OverUnder, false},
        {"half-sbs", StereoLayout::SideBySide, true},
        {"hsbs", StereoLayout::SideBySide, true},
        {"half-ou", StereoLayout::OverUnder, true},
        {"hou", StereoLayout::OverUnder, true},
    };
    for (const auto& c : cases) {
        const MixJob given = job({"--layout", c.word, "p.jpg", "o.png"});
        EXPECT_EQ(given.input.layout, c.layout) << c.word;
        EXPECT_EQ(given.input.squeezed, c.squeezed) << c.word;
    }
}

// Each layout that --help shows for --output-layout is one the option takes,
// and each it takes is shown: the words of the refusal, which lists them all.
TEST(CommandLine, HelpShowsTheOutputLayoutsTheOptionTakes)
{
    const std::string usage = MixUsage();
    const std::size_t start = usage.find("  --output-layout ");
    ASSERT_NE(start, std::string::npos);
    const std::size_t end = usage.find("\n  --", start + 1);
    std::istringstream lines(usage.substr(start, end - start));
    std::vector<std::string> shown;
    std::string line;
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        const std::size_t word = line.find_first_not_of(' ');
        const std::size_t colon = line.find(": ", word);
        if (colon != std::string::npos && line.find(' ', word) > colon)
            shown.push_back(line.substr(word, colon - word));
    }
    std::string refusal;
    try {
        job({"--output-layout=none", "l", "r", "o.bmp"});
    } catch (const UsageError& error) {
        refusal = error.what();
    }
    std::string listed;
    for (std::size_t i = 0; i < shown.size(); ++i)
        listed += (i == 0 ? "" : i + 1 == shown.size() ? " or " : ", ") + shown[i];
    EXPECT_EQ(refusal, "--output-layout is " + listed + ", not \"none\"");
}

TEST(CommandLine, BatchSharesAndJobs)
{
    const BatchSettings o = parse({"--batch=in", "--out=o", "--shard", "2/5", "--jobs=3"}).batch;
    ASSERT_TRUE(o.share);
    EXPECT_EQ(o.share->index, 2);
    EXPECT_EQ(o.share->count, 5);
    EXPECT_EQ(o.jobs, 3);
    EXPECT_EQ(parse({"--batch=in", "--out=o", "--shard=1/1"}).batch.share->count, 1);
}

// --crop takes a ratio of two positive numbers, whole or not; --resize a
// width, or a height after an x; both reach the job of a pair and a batch.
TEST(CommandLine, CropAndResizeFrameTheViews)
{
    const MixJob framed = job({"--crop", "16:9", "--resize=1920", "l", "r", "o.jpg"});
    ASSERT_TRUE(framed.framing.crop);
    EXPECT_EQ(framed.framing.crop->width, 16);
    EXPECT_EQ(framed.framing.crop->height, 9);
    ASSERT_TRUE(framed.framing.resize);
    EXPECT_FALSE(framed.framing.resize->byHeight);
    EXPECT_EQ(framed.framing.resize->pixels, 1920);

    const MixJob cinema = job({"--crop=2.39:1", "--resize", "x1080", "p.mpo", "o.jpg"});
    EXPECT_DOUBLE_EQ(cinema.framing.crop->width, 2.39);
    EXPECT_EQ(cinema.framing.crop->height, 1);
    EXPECT_TRUE(cinema.framing.resize->byHeight);
    EXPECT_EQ(cinema.framing.resize->pixels, 1080);

    EXPECT_FALSE(job({"l", "r", "o.jpg"}).framing.crop);
    EXPECT_FALSE(job({"l", "r", "o.jpg"}).framing.resize);
    EXPECT_EQ(parse({"--batch=in", "--out=o", "--resize=x720"}).job.framing.resize->pixels, 720);
}

TEST(CommandLine, HelpAndVersionNeedNoFiles)
{
    EXPECT_EQ(parse({"-h"}).kind, CommandKind::Help);
    EXPECT_EQ(parse({"--help"}).kind, CommandKind::Help);
    EXPECT_EQ(parse({"--version"}).kind, CommandKind::Version);
}

// The lines that name the manual page's entries: those after each ".TP".
std::vector<std::string> manualEntries()
{
    std::ifstream page(ORVA_MANUAL_PAGE);
    std::vector<std::string> entries;
    for (std::string line, previous; std::getline(page, line); previous = line)
        if (previous == ".TP")
            entries.push_back(line + " ");
    return entries;
}

// --help lists every option of the table with its range, and the manual
// page has an entry for each one.
TEST(CommandLine, HelpAndManualPageListEveryOption)
{
    const std::string usage = MixUsage();
    const std::vector<std::string> entries = manualEntries();
    ASSERT_FALSE(entries.empty());
    for (const CommandOption& option : CommandOptions()) {
        std::string written;
        for (const char c : option.name)
            written += c == '-' ? std::string("\\-") : std::string(1, c);
        EXPECT_TRUE(std::ranges::any_of(entries,
                                        [&](const std::string& entry) {
                                            return entry.find(written + " ") != std::string::npos ||
                                                   entry.find(written + "\"") != std::string::npos;
                                        }))
            << option.name << " has no entry in the manual page";
        EXPECT_NE(usage.find(std::string(option.name) + " "), std::string::npos) << option.name;
        if (const auto* integer = std::get_if<CommandOption::Integer>(&option.apply)) {
            EXPECT_NE(usage.find(std::to_string(integer->range.lowest) + ".." +
                                 std::to_string(integer->range.highest)),
                      std::string::npos)
                << option.name;
        }
    }
}

// The formats --help names are those of the table: every one read, every one written.
TEST(CommandLine, HelpNamesTheFormatsReadAndWritten)
{
    EXPECT_NE(MixUsage().find("\nReads BMP, PNG, JPEG, JPS and MPO; writes BMP, PNG, JPEG, JPS, "
                              "MPO or GIF.\n"),
              std::string::npos)
        << MixUsage();
}

// Rules of which options go together are asked of the finished command, with
// its defaults known: a file holding both views is aligned, so it converges.
TEST(CommandLine, ConvergeGoesWithEveryJobThatAligns)
{
    EXPECT_EQ(parse({"--converge=near", "pair.mpo", "near.jpg"}).job.alignment, Convergence::Near);
    EXPECT_EQ(parse({"--converge=none", "--layout=sbs", "both.png", "o.png"}).job.alignment,
              Convergence::None);
    EXPECT_EQ(parse({"--batch=in", "--out=o", "--converge=near"}).batch.oneFileAlignment,
              Convergence::Near);
}

struct BadCommandLine {
    std::vector<std::string> arguments;
    const char* message;
};

class BadCommandLines : public testing::TestWithParam<BadCommandLine> {};

TEST_P(BadCommandLines, AreRefusedWithTheirReason)
{
    try {
        ParseCommandLine(GetParam().arguments);
        FAIL() << "accepted";
    } catch (const UsageError& error) {
        EXPECT_STREQ(error.what(), GetParam().message);
    }
}

const char* const Expected3 =
    "expected LEFT RIGHT OUT, PAIR.mpo OUT or --layout L PICTURE OUT, got ";
const std::string TwoNames = std::string(Expected3) + "2 file names";
const std::string FourNames = std::string(Expected3) + "4 file names";
const char* const OnlyBatch = " works with --batch only";

INSTANTIATE_TEST_SUITE_P(
    Cases, BadCommandLines,
    testing::Values(
        BadCommandLine{{"l.bmp", "r.bmp"}, TwoNames.c_str()},
        BadCommandLine{{"--calibration-chart", "chart.jpg"},
                       "a calibration chart must keep its colours exactly: write it as .bmp or "
                       ".png"},
        BadCommandLine{{"--calibration-chart", "l", "chart.png"},
                       "--calibration-chart takes one file name, OUT"},
        BadCommandLine{{"--ghost", "60,5", "l", "r", "o.png"},
                       "--ghost takes each eye's ghost as 0 to 50 (percent), not \"60\""},
        BadCommandLine{{"--ghost", "-1,5", "l", "r", "o.png"},
                       "--ghost takes each eye's ghost as 0 to 50 (percent), not \"-1\""},
        BadCommandLine{{"--ghost=5", "l", "r", "o.png"},
                       "--ghost takes LEFT,RIGHT, each eye's ghost in percent, not \"5\""},
        BadCommandLine{{"--ghost", "--mode", "faithful", "l", "r", "o.png"},
                       "--mode faithful cancels its ghosts by its own curves: it takes no "
                       "--ghost"},
        BadCommandLine{{"--ghost", "--output-layout", "sbs", "l", "r", "o.png"},
                       "--ghost cancels the ghosts of an anaglyph: it goes with no other "
                       "--output-layout, and with no --output-format that holds the views "
                       "apart"},
        BadCommandLine{{"l", "r", "o", "extra"}, FourNames.c_str()},
        BadCommandLine{
            {"--crop", "0:1", "l", "r", "o.jpg"},
            "--crop takes W:H, two positive numbers such as 16:9 or 2.39:1, not \"0:1\""},
        BadCommandLine{{"--crop", "16:-9", "l", "r", "o.jpg"},
                       "--crop takes W:H, two positive numbers such as 16:9 or 2.39:1, not "
                       "\"16:-9\""},
        BadCommandLine{{"--crop=16x9", "l", "r", "o.jpg"},
                       "--crop takes W:H, two positive numbers such as 16:9 or 2.39:1, not "
                       "\"16x9\""},
        BadCommandLine{{"--crop=wide:1", "l", "r", "o.jpg"},
                       "--crop takes W:H, two positive numbers such as 16:9 or 2.39:1, not "
                       "\"wide:1\""},
        BadCommandLine{{"--resize", "0", "l", "r", "o.jpg"}, "--resize N must lie in 1..65535"},
        BadCommandLine{{"--resize=x0", "l", "r", "o.jpg"}, "--resize xN must lie in 1..65535"},
        BadCommandLine{{"--resize=1920px", "l", "r", "o.jpg"},
                       "--resize N takes an integer, not \"1920px\""},
        BadCommandLine{{"--resize=y1080", "l", "r", "o.jpg"},
                       "--resize N takes an integer, not \"y1080\""},
        BadCommandLine{{"--suggest", "--crop=4:3", "p.mpo"},
                       "--crop and --resize go with a mix, not with --suggest"},
        BadCommandLine{{"--frobnicate", "l", "r", "o.bmp"}, "unknown option --frobnicate"},
        BadCommandLine{{"--alin", "l", "r", "o.bmp"},
                       "unknown option --alin; did you mean --align?"},
        BadCommandLine{
            {"--mode=Dubois", "l", "r", "o.bmp"},
            "--mode is colour, mono, half, dubois, optimised or faithful, not \"Dubois\"; did you "
            "mean dubois?"},
        BadCommandLine{{"--glasses=green-magneta", "l", "r", "o.bmp"},
                       "--glasses is red-cyan, green-magenta or amber-blue, not \"green-magneta\"; "
                       "did you mean green-magenta?"},
        BadCommandLine{{"--glasses=amber-blue", "--mode=optimised", "l", "r", "o.bmp"},
                       "--mode optimised is for --glasses red-cyan only, not amber-blue"},
        BadCommandLine{{"--mode=optimized", "--glasses=green-magenta", "l", "r", "o.bmp"},
                       "--mode optimised is for --glasses red-cyan only, not green-magenta"},
        BadCommandLine{{"--layout=sbx", "p.jpg", "o"},
                       "--layout is sbs, cross or over-under, not \"sbx\"; did you mean sbs?"},
        BadCommandLine{{"--depth=1000", "l", "r", "o.bmp"}, "--depth must lie in -999..999"},
        BadCommandLine{{"--depth=-1000", "l", "r", "o.bmp"}, "--depth must lie in -999..999"},
        BadCommandLine{{"--red=129", "l", "r", "o.bmp"}, "--red must lie in -128..128"},
        BadCommandLine{{"--green=65", "l", "r", "o.bmp"}, "--green must lie in -64..64"},
        BadCommandLine{{"--gamma=-65", "l", "r", "o.bmp"}, "--gamma must lie in -64..64"},
        BadCommandLine{{"--depth=1.5", "l", "r", "o.bmp"}, "--depth takes an integer, not \"1.5\""},
        BadCommandLine{{"--depth=", "l", "r", "o.bmp"}, "--depth takes an integer, not \"\""},
        BadCommandLine{{"--depth=99999999999", "l", "r", "o.bmp"},
                       "--depth takes an integer, not \"99999999999\""},
        BadCommandLine{
            {"--mode=sepia", "l", "r", "o.bmp"},
            "--mode is colour, mono, half, dubois, optimised or faithful, not \"sepia\""},
        BadCommandLine{{"l", "r", "o", "--depth"}, "--depth needs a value"},
        BadCommandLine{{"--swap=yes", "l", "r", "o.bmp"}, "--swap takes no value"},
        BadCommandLine{{"pair.jpg", "o.bmp"}, TwoNames.c_str()},
        BadCommandLine{{"--suggest", "l", "r", "o.bmp"},
                       "--suggest expects LEFT RIGHT, PAIR.mpo or --layout L PICTURE"},
        BadCommandLine{{"--suggest", "l.jpg"},
                       "--suggest expects LEFT RIGHT, PAIR.mpo or --layout L PICTURE"},
        BadCommandLine{{"--json", "l", "r", "o.bmp"}, "--json goes with --suggest"},
        BadCommandLine{{"--align", "--no-align", "p.mpo", "o.bmp"},
                       "--align and --no-align contradict each other"},
        BadCommandLine{{"--align", "--converge=middle", "l", "r", "o.bmp"},
                       "--converge is far, near or none, not \"middle\""},
        BadCommandLine{{"--converge=near", "l", "r", "o.bmp"},
                       "--converge goes with --align, --suggest or a file holding both views"},
        BadCommandLine{{"--batch=in", "--out=o", "--no-align", "--converge=near"},
                       "--converge goes with --align, --suggest or a file holding both views"},
        BadCommandLine{{"--no-align", "--converge=near", "x.mpo", "o.bmp"},
                       "--converge goes with --align, --suggest or a file holding both views"},
        BadCommandLine{{"--quality", "80", "l", "r", "o.png"},
                       "--quality sets how JPEG, JPS and MPO results are compressed, not a PNG "
                       "result"},
        BadCommandLine{{"--batch=in", "--out=o", "--output-format=gif", "--chroma=420"},
                       "--chroma sets how JPEG, JPS and MPO results are compressed, not a GIF "
                       "result"},
        BadCommandLine{{"--red", "50", "l", "r", "o.bmp"},
                       "--red changes the colour, half or optimised methods only, not "
                       "--mode dubois: give one of them with --mode"},
        BadCommandLine{{"--mode", "faithful", "--blue=-3", "l", "r", "o.bmp"},
                       "--blue changes the colour, half or optimised methods only, not "
                       "--mode faithful: give one of them with --mode"},
        BadCommandLine{{"--batch", "in"}, "--batch needs --out OUTDIR"},
        BadCommandLine{{"--batch", "in", "--out", "out", "extra"},
                       "--batch takes no file names besides its directory"},
        BadCommandLine{{"l", "r", "o.mpo"},
                       "OUT o.mpo names a stereo camera file; give --output-format mpo to write "
                       "one, or name the result .bmp, .png, .jpg or .gif"},
        BadCommandLine{{"--output-format=mpo", "--output-layout=anaglyph", "l", "r", "o.mpo"},
                       "an MPO file holds the views as two pictures, left first: --output-format "
                       "mpo takes no --output-layout but sbs"},
        BadCommandLine{{"--output-layout=sbs", "l", "r", "o.gif"},
                       "a GIF file holds the views as a wiggle: --output-format gif takes no "
                       "--output-layout but wiggle"},
        BadCommandLine{{"--output-layout=wiggle", "l", "r", "o.jpg"},
                       "--output-layout wiggle is written by --output-format gif only: give it, or "
                       "name OUT .gif"},
        BadCommandLine{
            {"--batch", "in", "--out=o", "--output-format=png", "--output-layout=wiggle"},
            "--output-layout wiggle is written by --output-format gif only: give it, or "
            "name OUT .gif"},
        BadCommandLine{{"--output-format=tiff", "l", "r", "o.bmp"},
                       "--output-format is bmp, png, jpeg, jps, mpo or gif, not \"tiff\""},
        BadCommandLine{{"--out=o", "l", "r", "o.bmp"}, "--out works with --batch only"},
        BadCommandLine{{"--force", "l", "r", "o.bmp"}, "--force works with --batch only"},
        BadCommandLine{{"--shard=1/2", "l", "r", "o.bmp"}, "--shard works with --batch only"},
        BadCommandLine{{"--jobs=2", "l", "r", "o.bmp"}, "--jobs works with --batch only"},
        BadCommandLine{{"l", "", "o.bmp"}, "a file name is empty"},
        BadCommandLine{{"--suggest", "--batch=in", "--out=o"},
                       "--suggest takes one pair, not --batch"},
        BadCommandLine{{"--batch=", "--out=o"}, "--batch needs a directory name"},
        BadCommandLine{{"--batch=in", "--out="}, "--out needs a directory name"},
        BadCommandLine{{"--batch=in", "--out=o", "--shard=0/3"}, "--shard K must lie in 1..3"},
        BadCommandLine{{"--batch=in", "--out=o", "--shard=4/3"}, "--shard K must lie in 1..3"},
        BadCommandLine{{"--batch=in", "--out=o", "--shard=1/0"},
                       "--shard N must lie in 1..1000000"},
        BadCommandLine{{"--batch=in", "--out=o", "--shard=-1/3"}, "--shard K must lie in 1..3"},
        BadCommandLine{{"--batch=in", "--out=o", "--shard=3"},
                       "--shard takes K/N, the K-th of N shares, not \"3\""},
        BadCommandLine{{"--batch=in", "--out=o", "--shard=a/b"},
                       "--shard N takes an integer, not \"b\""},
        BadCommandLine{{"--batch=in", "--out=o", "--jobs=0"}, "--jobs must lie in 1..256"},
        BadCommandLine{{"--chroma=422", "l", "r", "o.bmp"},
                       "--chroma is 444 or 420, not \"422\"; did you mean 420?"},
        BadCommandLine{{"--layout=diagonal", "p.jpg", "o"},
                       "--layout is sbs, cross or over-under, not \"diagonal\""},
        BadCommandLine{{"--layout=sbs", "l", "r", "o.bmp"},
                       "--layout takes one picture that holds both views: PICTURE OUT"},
        BadCommandLine{{"--layout=sbs", "pair.mpo", "o"},
                       "--layout takes one picture that holds both views: PICTURE OUT"},
        BadCommandLine{{"--squeezed", "l", "r", "o.bmp"},
                       "--squeezed is for one picture that holds both views (--layout)"},
        BadCommandLine{{"--squeezed", "pair.mpo", "o"},
                       "--squeezed is for one picture that holds both views (--layout)"}));

} // namespace
} // namespace orva
