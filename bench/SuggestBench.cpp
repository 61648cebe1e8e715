// The alignment suggestion on a 24-megapixel pair whose right picture is the
// left one moved 17 pixels sideways.
#include "bench/BenchPictures.h"
#include "core/align/AlignmentSuggestion.h"

#include <benchmark/benchmark.h>

namespace orva::bench {
namespace {

void SuggestAlignment24Mpx(benchmark::State& state)
{
    constexpr int Width = 6000, Height = 4000, Shift = 17;
    const TBitmap24 scene = PatternPicture(Width + Shift, Height, 1);
    TBitmap24 left(Width, Height), right(Width, Height);
    for (int y = 0; y < Height; ++y) {
        std::copy_n(scene.RowUnchecked(y) + 3 * Shift, 3 * Width, left.RowUnchecked(y));
        std::copy_n(scene.RowUnchecked(y), 3 * Width, right.RowUnchecked(y));
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(SuggestAlignment(left, right));
}
BENCHMARK(SuggestAlignment24Mpx)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace orva::bench
