#pragma once

#include "bench/BenchPictures.h"
#include "core/mix/MixPictures.h"

#include <benchmark/benchmark.h>

namespace orva::bench {

// Times the core mix alone, in colour mode, of a width × height pair, as the
// window runs it but with nothing to show.
inline void TimeCoreMix(benchmark::State& state, int width, int height)
{
    const TBitmap24 left = PatternPicture(width, height, 1);
    const TBitmap24 right = PatternPicture(width, height, 2);
    TBitmap24 result(width, height);
    MixSettings settings;
    settings.mode = TMixMode::mmColour;
    for (auto _ : state) {
        MixPictures(left, right, settings, result);
        benchmark::ClobberMemory();
    }
}

} // namespace orva::bench
