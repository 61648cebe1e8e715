#include "core/mix/GammaTable.h"

#include <gtest/gtest.h>

namespace orva {
namespace {

TEST(GammaTable, ZeroIsIdentity)
{
    const GammaTable table = BuildGammaTable(0);
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(table[i], i);
}

struct GammaEntry {
    int position;
    int index;
    int entry;
};

class GammaEntries : public testing::TestWithParam<GammaEntry> {};

TEST_P(GammaEntries, MatchesWorkedValue)
{
    const GammaEntry c = GetParam();
    EXPECT_EQ(BuildGammaTable(c.position)[c.index], c.entry);
}

INSTANTIATE_TEST_SUITE_P(WorkedValues, GammaEntries,
                         testing::Values(GammaEntry{6, 63, 58},  // 58.5 rounds to even
                                         GammaEntry{2, 63, 62},  // 61.5 rounds to even
                                         GammaEntry{-6, 63, 68}, // 67.5 rounds to even
                                         GammaEntry{64, 1, 0},   // clamped at 0
                                         GammaEntry{64, 255, 255}, GammaEntry{-64, 254, 255},
                                         GammaEntry{-64, 0, 0}, // entry 0 never moves
                                         GammaEntry{6, 127, 121}));

TEST(GammaTable, PositiveDarkensNegativeBrightensEveryMidTone)
{
    for (int p = 1; p <= 64; ++p) {
        const GammaTable darker = BuildGammaTable(p);
        const GammaTable brighter = BuildGammaTable(-p);
        for (int i = 1; i < 255; ++i) {
            EXPECT_LE(darker[i], i);
            EXPECT_GE(brighter[i], i);
        }
        EXPECT_EQ(darker[255], 255);
    }
}

} // namespace
} // namespace orva
