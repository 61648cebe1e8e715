#pragma once

#include "core/mix/Glasses.h"
#include "core/picture/Bitmap24.h"

#include <vector>

namespace orva {

// One patch of the chart: a square of grey in one eye's channels with a
// smaller square inside that the other eye's channels light at full, and its
// own grey lowered by leak. Through that eye's filter the inner square
// vanishes when its filter leaks leak of the other eye's light.
struct ChartPatch {
    bool leftEye = true;
    int leakPercent = 0;
    // The patch's square; the inner square is its middle half.
    int x = 0;
    int y = 0;
    int size = 0;
};

struct CalibrationChart {
    TBitmap24 picture;
    std::vector<ChartPatch> patches;
};

// The patches' leaks: 0 to 50 % in steps of this.
constexpr int ChartLeakStep = 2;

// A chart to read off each eye's leak through a pair of glasses: a row of
// patches for each eye, marked L or R, each patch numbered with its leak in
// percent. Looked at with one eye closed, the patch whose inner square
// vanishes gives the open eye's leak (--ghost LEFT,RIGHT).
CalibrationChart DrawCalibrationChart(Glasses glasses);

} // namespace orva
