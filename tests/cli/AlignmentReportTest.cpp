// The lens line of the --suggest report and its JSON key.
#include "cli/report/AlignmentReport.h"

#include <gtest/gtest.h>

#include <sstream>

namespace orva {
namespace {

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
    EXPECT_NE(text.str().find(GetParam().line), std::string::npos) << text.str();
    EXPECT_NE(json.str().find(GetParam().json), std::string::npos) << json.str();
}

INSTANTIATE_TEST_SUITE_P(
    Lenses, AlignmentReportOfALens,
    testing::Values(
        LensReport{0, "\nlens distortion: none found\n", "\"lens_distortion\": 0.000, "},
        LensReport{-0.0904, "\nlens distortion: -0.090 (barrel), straightened in both views\n",
                   "\"lens_distortion\": -0.090, "},
        LensReport{0.12, "\nlens distortion: 0.120 (pincushion), straightened in both views\n",
                   "\"lens_distortion\": 0.120, "}));

} // namespace
} // namespace orva
