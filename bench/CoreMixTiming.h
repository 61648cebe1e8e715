#pragma once

#include "bench/BenchPictures.h"
#include "cli/MixOptions.h"
#include "cli/QuietMixHost.h"
#include "core/mix/MixStereo.h"

#include <benchmark/benchmark.h>

namespace orva::bench {

// Times the core mix alone, in colour mode, of a width × height pair, as the
// window runs it but with a host that does nothing.
inline void TimeCoreMix(benchmark::State& state, int width, int height)
{
    const TBitmap24 left = PatternPicture(width, height, 1);
    const TBitmap24 right = PatternPicture(width, height, 2);
    TBitmap24 result(width, height);
    MixOptions options;
    options.mode = TMixMode::mmColour;
    QuietMixHost host(options);
    for (auto _ : state) {
        MixStereo(left, right, result, width, height, host);
        benchmark::ClobberMemory();
    }
}

} // namespace orva::bench
