#include "core/calibration/CalibrationChart.h"

#include "core/calibration/ChartLetters.h"
#include "core/mix/crosstalk/GhostLeaks.h"
#include "core/mix/projection/SrgbCurve.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace orva {
namespace {

constexpr int Margin = 32;
constexpr int PatchSize = 80;
constexpr int Gap = 16;
constexpr int PatchesPerRow = 13;
constexpr int TextScale = 2;
constexpr int TextHeight = 7 * TextScale;
constexpr int EyeLabelScale = 5;
constexpr int EyeLabelWidth = 5 * EyeLabelScale + Gap;
// A patch, the gap to its number, the number, the gap to the next row.
constexpr int RowHeight = PatchSize + Gap / 2 + TextHeight + Gap;
// The patches' grey, in linear light: room for any leak up to the most.
constexpr double Grey = MostGhostLeak;
constexpr std::uint8_t White[3] = {255, 255, 255};

std::uint8_t encoded(double linear)
{
    return static_cast<std::uint8_t>(std::lround(255 * LinearToSrgb(linear)));
}

// Fills a square with one level in the channels (R, G, B) that own marks and
// another in the rest.
void fill(TBitmap24& picture, int x, int y, int size, const std::array<bool, 3>& own,
          std::uint8_t ownLevel, std::uint8_t otherLevel)
{
    for (int row = y; row < y + size; ++row) {
        std::uint8_t* line = picture.Row(row);
        for (int column = x; column < x + size; ++column)
            for (int c = 0; c < 3; ++c)
                line[3 * column + 2 - c] = own[c] ? ownLevel : otherLevel;
    }
}

} // namespace

CalibrationChart DrawCalibrationChart(Glasses glasses)
{
    const std::array<bool, 3> leftOwn = GlassesFiltersOf(glasses).leftPasses;
    const std::array<bool, 3> rightOwn{!leftOwn[0], !leftOwn[1], !leftOwn[2]};
    const int leaks = static_cast<int>(100 * MostGhostLeak) / ChartLeakStep + 1;
    const int rowsPerEye = (leaks + PatchesPerRow - 1) / PatchesPerRow;
    const int width = 2 * Margin + EyeLabelWidth + PatchesPerRow * (PatchSize + Gap) - Gap;
    const int height = 2 * Margin + 2 * rowsPerEye * RowHeight + Gap;

    // On black, where a ghost shows most.
    CalibrationChart chart{
        TBitmap24(width, height, std::vector<std::uint8_t>(3 * std::size_t{1} * width * height)),
        {}};
    for (const bool leftEye : {true, false}) {
        const std::array<bool, 3>& own = leftEye ? leftOwn : rightOwn;
        const int top = Margin + (leftEye ? 0 : rowsPerEye * RowHeight + Gap);
        DrawChartText(chart.picture, Margin, top, EyeLabelScale, leftEye ? "L" : "R", White);
        for (int i = 0; i < leaks; ++i) {
            const int leak = i * ChartLeakStep;
            const ChartPatch patch{.leftEye = leftEye,
                                   .leakPercent = leak,
                                   .x = Margin + EyeLabelWidth +
                                        i % PatchesPerRow * (PatchSize + Gap),
                                   .y = top + i / PatchesPerRow * RowHeight,
                                   .size = PatchSize};
            // The eye sees its grey, and in the inner square the other eye's
            // full light through its leak, on its grey lowered by as much.
            fill(chart.picture, patch.x, patch.y, PatchSize, own, encoded(Grey), 0);
            fill(chart.picture, patch.x + PatchSize / 4, patch.y + PatchSize / 4, PatchSize / 2,
                 own, encoded(Grey - leak / 100.0), 255);
            const std::string number = std::to_string(leak);
            DrawChartText(chart.picture,
                          patch.x + (PatchSize - ChartTextWidth(number, TextScale)) / 2,
                          patch.y + PatchSize + Gap / 2, TextScale, number, White);
            chart.patches.push_back(patch);
        }
    }
    return chart;
}

} // namespace orva
