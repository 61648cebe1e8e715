// The lens line and the colour transfer of the --suggest report and their JSON keys.
#include "cli/report/AlignmentReport.h"

#include <gtest/gtest.h>

#include <sstream>

namespace orva {
namespace {

// One row of the table at the end of this suite: a distortion and the exact words each writer must
// give for it. The test body runs once per row and hands the same estimate to both writers, so
// text and JSON are held to the same value.
struct LensReport {
    double distortion;
    const char* line;
    const char* json;
};

class AlignmentReportOfALens : public testing::TestWithParam<LensReport> {};

TEST_P(AlignmentReportOfALens, NamesTheDistortionInTextAndJson)
{
    AlignmentEstimate estimate;
    estimate.lensDistortion = GetParam().distortion;
    estimate.leftSize = {640, 480};
    estimate.matches = 300;
    std::ostringstream text, json;
    WriteAlignmentReport(estimate, text);
    WriteAlignmentJson(estimate, json);
    // A substring search leaves the rest of the report free to change. The newlines at both ends
    // of the expected text still pin it as a whole line.
    EXPECT_NE(text.str().find(GetParam().line), std::string::npos) << text.str();
    EXPECT_NE(json.str().find(GetParam().json), std::string::npos) << json.str();
}

// The rows cover zero and both signs, since the sign chooses the word: negative is barrel,
// positive is pincushion. -0.0904 also shows the rounding to three decimals, -0.090 in both
// outputs.
INSTANTIATE_TEST_SUITE_P(
    Lenses, AlignmentReportOfALens,
    testing::Values(
        LensReport{0, "\nlens distortion: none found\n", "\"lens_distortion\": 0.000, "},
        LensReport{-0.0904, "\nlens distortion: -0.090 (barrel), straightened in both views\n",
                   "\"lens_distortion\": -0.090, "},
        LensReport{0.12, "\nlens distortion: 0.120 (pincushion), straightened in both views\n",
                   "\"lens_distortion\": 0.120, "}));

TEST(AlignmentReportOfColours, GivesEachChannelsCurveOrWhyThereIsNone)
{
    AlignmentEstimate estimate;
    estimate.leftSize = {640, 480};
    estimate.matches = 300;
    ColourTransfer transfer;
    // The curves are stored blue first but reported red first: gain 0.9 at index 0 comes out as
    // blue, 1.125 at index 2 as red.
    transfer.channels = {ChannelCurve{0.9, 1.25}, ChannelCurve{1, 1}, ChannelCurve{1.125, 0.8}};
    // A fit carries either a transfer or the reason there is none. The reason adds a key of its
    // own next to the null.
    const struct {
        ColourFit fit;
        const char* line;
        const char* json;
    } cases[] = {
        {{transfer, ""},
         "\n--match-colours: right view red gain 1.125, gamma 0.800; green gain 1.000, gamma "
         "1.000; blue gain 0.900, gamma 1.250\n",
         "\"colour_transfer\": {\"red\": {\"gain\": 1.1250, \"gamma\": 0.8000}, \"green\": "
         "{\"gain\": 1.0000, \"gamma\": 1.0000}, \"blue\": {\"gain\": 0.9000, \"gamma\": "
         "1.2500}}, "},
        {{std::nullopt, "too few"},
         "\n--match-colours: not matched, too few\n",
         "\"colour_transfer\": null, \"colour_problem\": \"too few\", "},
    };
    for (const auto& c : cases) {
        std::ostringstream text, json;
        WriteAlignmentReport(estimate, text, &c.fit);
        WriteAlignmentJson(estimate, json, &c.fit);
        EXPECT_NE(text.str().find(c.line), std::string::npos) << text.str();
        EXPECT_NE(json.str().find(c.json), std::string::npos) << json.str();
    }
}

} // namespace
} // namespace orva
