/*
 * Checks how the mixer's command line becomes a MixOptions, by handing argument lists to the
 * parser and looking at the fields or at the UsageError thrown. Nothing is mixed and the file
 * names need not exist, because the parser judges them by number and extension. Accepted lines
 * come first, grouped by form: a pair with an output, one file holding both views, a suggestion
 * without an output, and a batch of a directory. The table at the end lists lines that must be
 * refused, many of them an accepted line with one value out of range or an option used outside its
 * form.
 */
#include "cli/MixOptions.h"

#include <gtest/gtest.h>

namespace orva {
namespace {

// Lets a test write the arguments as a braced list. The program's own name is not part of it.
MixOptions parse(std::vector<std::string> arguments)
{
    return ParseMixOptions(arguments);
}

TEST(MixOptions, DefaultsAreMonoAndZero)
{
    // Without options the file names are taken by position: left, right, output.
    const MixOptions o = parse({"l.bmp", "r.bmp", "o.bmp"});
    EXPECT_EQ(o.settings.mode, TMixMode::mmMono);
    EXPECT_EQ(o.settings.depth, 0);
    EXPECT_EQ(o.settings.gamma, 0);
    EXPECT_EQ(o.settings.offsets, ChannelOffsets{});
    EXPECT_EQ(o.leftPath, "l.bmp");
    EXPECT_EQ(o.rightPath, "r.bmp");
    EXPECT_EQ(o.outputPath, "o.bmp");
}

// A value may follow an equals sign or be the next argument. In the second form "-12" must be read
// as the value of --depth although it begins like an option. File names may stand between options,
// and a leading plus is allowed, so "+7" gives 7.
TEST(MixOptions, BothValueFormsAndNegativeValues)
{
    const MixOptions o =
        parse({"--mode=colour", "--depth", "-12", "l.bmp", "--updown=+7", "r.bmp", "--red", "-128",
               "--green=64", "--blue", "-64", "--gamma=-5", "o.bmp"});
    EXPECT_EQ(o.settings.mode, TMixMode::mmColour);
    EXPECT_EQ(o.settings.depth, -12);
    EXPECT_EQ(o.settings.upDown, 7);
    // The order is red, green, blue. -128 and 64 are accepted here, while the table below has red
    // 129 and green 65 refused.
    EXPECT_EQ(o.settings.offsets, (ChannelOffsets{-128, 64, -64}));
    EXPECT_EQ(o.settings.gamma, -5);
    EXPECT_EQ(o.outputPath, "o.bmp");
    EXPECT_EQ(parse({"--mode", "half", "a", "b", "c"}).settings.mode, TMixMode::mmHalfColour);
}

TEST(MixOptions, MethodsBeyondTheWindowsModes)
{
    EXPECT_EQ(parse({"--mode=dubois", "a", "b", "c"}).settings.mode, TMixMode::mmDubois);
    EXPECT_EQ(parse({"--mode=optimised", "a", "b", "c"}).settings.mode, TMixMode::mmOptimised);
    // Both spellings select the same mode.
    EXPECT_EQ(parse({"--mode=optimized", "a", "b", "c"}).settings.mode, TMixMode::mmOptimised);
}

TEST(MixOptions, SwapExchangesTheEyes)
{
    const MixOptions o = parse({"--swap", "l.bmp", "r.bmp", "o.bmp"});
    // With two files the swap is already done in the paths, so the first name given ends up as the
    // right view.
    EXPECT_EQ(o.leftPath, "r.bmp");
    EXPECT_EQ(o.rightPath, "l.bmp");
    EXPECT_EQ(o.outputPath, "o.bmp");
}

TEST(MixOptions, FileNamesOfEachForm)
{
    const MixOptions mpo = parse({"--swap", "pair.MPO", "o.png"});
    EXPECT_EQ(mpo.leftPath, "pair.MPO");
    // With one file holding both views the two paths are equal and exchanging them would change
    // nothing. The wish to swap is therefore carried by swapEyes. The upper-case extension shows
    // that case is ignored.
    EXPECT_EQ(mpo.rightPath, "pair.MPO");
    EXPECT_EQ(mpo.outputPath, "o.png");
    EXPECT_TRUE(mpo.swapEyes);

    // A suggestion writes no picture, so each name given is an input and none is taken as the
    // output.
    const MixOptions suggest = parse({"--suggest", "l.jpg", "r.jpg"});
    EXPECT_TRUE(suggest.suggest);
    EXPECT_EQ(suggest.rightPath, "r.jpg");
    EXPECT_EQ(parse({"--suggest", "p.mpo"}).rightPath, "p.mpo");
    EXPECT_TRUE(parse({"--suggest", "--json", "p.mpo"}).json);

    const MixOptions align = parse({"--align", "--converge", "near", "l", "r", "o"});
    EXPECT_TRUE(align.align);
    EXPECT_EQ(align.convergence, Convergence::Near);
    // Leaving --converge out gives an empty optional, which is different from asking for none, two
    // lines below.
    EXPECT_EQ(parse({"--align", "l", "r", "o"}).convergence, std::nullopt);
    EXPECT_EQ(parse({"--suggest", "--converge=near", "p.mpo"}).convergence, Convergence::Near);
    EXPECT_EQ(parse({"--align", "--converge=none", "l", "r", "o"}).convergence, Convergence::None);

    // A batch names its directories through options and takes no plain file names.
    const MixOptions batch =
        parse({"--batch", "in", "--out=out", "--force", "--output-format", "png"});
    EXPECT_EQ(batch.batchDirectory, "in");
    EXPECT_EQ(batch.outDirectory, "out");
    EXPECT_TRUE(batch.force);
    EXPECT_EQ(batch.outputFormat, PictureFileFormat::Png);
    // An empty format means that none was asked for, which leaves the choice to the output's
    // extension.
    EXPECT_FALSE(parse({"a", "b", "c"}).outputFormat);
}

TEST(MixOptions, OnePictureHoldingBothViews)
{
    // A .png does not say that it holds two views, so --layout is what allows a single input here.
    // Both paths then name the same file.
    const MixOptions sbs = parse({"--layout", "sbs", "pair.png", "o.bmp"});
    EXPECT_EQ(sbs.layout, StereoLayout::SideBySide);
    EXPECT_EQ(sbs.leftPath, "pair.png");
    EXPECT_EQ(sbs.rightPath, "pair.png");
    EXPECT_EQ(sbs.outputPath, "o.bmp");
    EXPECT_FALSE(sbs.squeezed);

    // The .jps extension alone implies the cross-eyed layout, which is why --squeezed is accepted
    // without --layout. An explicit --layout overrides the extension, as the next check shows.
    const MixOptions jps = parse({"--squeezed", "pair.JPS", "o.png"});
    EXPECT_EQ(jps.layout, StereoLayout::CrossEyed);
    EXPECT_TRUE(jps.squeezed);
    EXPECT_EQ(parse({"--layout=sbs", "pair.jps", "o.png"}).layout, StereoLayout::SideBySide);
    EXPECT_EQ(parse({"--layout=over-under", "p.jpg", "o.png"}).layout, StereoLayout::OverUnder);

    const MixOptions suggest = parse({"--suggest", "--layout", "cross", "p.jpg"});
    EXPECT_EQ(suggest.rightPath, "p.jpg");
    EXPECT_EQ(suggest.layout, StereoLayout::CrossEyed);
}

TEST(MixOptions, BatchSharesAndJobs)
{
    const MixOptions o = parse({"--batch=in", "--out=o", "--shard", "2/5", "--jobs=3"});
    // Stops the test if no share was parsed, since the lines below dereference the optional.
    ASSERT_TRUE(o.share);
    // The index counts from 1 and may equal the count: 1/1 is valid, while the table below refuses
    // 0/3 and 4/3.
    EXPECT_EQ(o.share->index, 2);
    EXPECT_EQ(o.share->count, 5);
    EXPECT_EQ(o.jobs, 3);
    EXPECT_EQ(parse({"--batch=in", "--out=o", "--shard=1/1"}).share->count, 1);
}

// These lines would otherwise be refused for having no file names.
TEST(MixOptions, HelpAndVersionNeedNoFiles)
{
    EXPECT_TRUE(parse({"-h"}).showHelp);
    EXPECT_TRUE(parse({"--help"}).showHelp);
    EXPECT_TRUE(parse({"--version"}).showVersion);
}

// Each parameter is one complete argument list, without the program's name.
class BadCommandLine : public testing::TestWithParam<std::vector<std::string>> {};

TEST_P(BadCommandLine, IsAUsageError)
{
    EXPECT_THROW(ParseMixOptions(GetParam()), UsageError);
}

// The cases cover a wrong number of files, unknown options and names, numbers out of range or not
// whole, and a missing or empty value. 99999999999 does not fit a 32-bit integer and must be
// refused, not wrapped. Other cases use an option outside its form: --json without --suggest,
// --converge without --align or --suggest, and --force, --out, --shard or --jobs without --batch.
// --layout and --squeezed are refused with two files, and also with an .mpo.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadCommandLine,
    testing::Values(std::vector<std::string>{"l.bmp", "r.bmp"},
                    std::vector<std::string>{"l", "r", "o", "extra"},
                    std::vector<std::string>{"--frobnicate", "l", "r", "o"},
                    std::vector<std::string>{"--depth=1000", "l", "r", "o"},
                    std::vector<std::string>{"--depth=-1000", "l", "r", "o"},
                    std::vector<std::string>{"--red=129", "l", "r", "o"},
                    std::vector<std::string>{"--green=65", "l", "r", "o"},
                    std::vector<std::string>{"--gamma=-65", "l", "r", "o"},
                    std::vector<std::string>{"--depth=1.5", "l", "r", "o"},
                    std::vector<std::string>{"--depth=", "l", "r", "o"},
                    std::vector<std::string>{"--depth=99999999999", "l", "r", "o"},
                    std::vector<std::string>{"--mode=sepia", "l", "r", "o"},
                    std::vector<std::string>{"l", "r", "o", "--depth"},
                    std::vector<std::string>{"pair.jpg", "o.bmp"},
                    std::vector<std::string>{"--suggest", "l", "r", "o"},
                    std::vector<std::string>{"--suggest", "l.jpg"},
                    std::vector<std::string>{"--json", "l", "r", "o"},
                    std::vector<std::string>{"--align", "--converge=middle", "l", "r", "o"},
                    std::vector<std::string>{"--converge=near", "l", "r", "o"},
                    std::vector<std::string>{"--batch=in", "--out=o", "--converge=near"},
                    std::vector<std::string>{"--batch", "in"},
                    std::vector<std::string>{"--batch", "in", "--out", "out", "extra"},
                    std::vector<std::string>{"--output-format=gif", "l", "r", "o"},
                    std::vector<std::string>{"--out=o", "l", "r", "o"},
                    std::vector<std::string>{"--force", "l", "r", "o"},
                    std::vector<std::string>{"--shard=1/2", "l", "r", "o"},
                    std::vector<std::string>{"--jobs=2", "l", "r", "o"},
                    std::vector<std::string>{"--suggest", "--batch=in", "--out=o"},
                    std::vector<std::string>{"--batch=", "--out=o"},
                    std::vector<std::string>{"--batch=in", "--out="},
                    std::vector<std::string>{"--batch=in", "--out=o", "--shard=0/3"},
                    std::vector<std::string>{"--batch=in", "--out=o", "--shard=4/3"},
                    std::vector<std::string>{"--batch=in", "--out=o", "--shard=1/0"},
                    std::vector<std::string>{"--batch=in", "--out=o", "--shard=-1/3"},
                    std::vector<std::string>{"--batch=in", "--out=o", "--shard=3"},
                    std::vector<std::string>{"--batch=in", "--out=o", "--shard=a/b"},
                    std::vector<std::string>{"--batch=in", "--out=o", "--jobs=0"},
                    std::vector<std::string>{"--layout=diagonal", "p.jpg", "o"},
                    std::vector<std::string>{"--layout=sbs", "l", "r", "o"},
                    std::vector<std::string>{"--layout=sbs", "pair.mpo", "o"},
                    std::vector<std::string>{"--squeezed", "l", "r", "o"},
                    std::vector<std::string>{"--squeezed", "pair.mpo", "o"}));

} // namespace
} // namespace orva
