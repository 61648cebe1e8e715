// Row kernel throughput per mixing mode, and the alignment suggestion on a
// 24-megapixel pair.
#include "AlignmentSuggestion.h"
#include "GammaTable.h"
#include "RowMixer.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

// A photo-like row: smooth runs with some noise, not a flat colour.
std::vector<std::uint8_t> photoRow(int width, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<std::uint8_t> row(3 * static_cast<std::size_t>(width));
    int level = 128;
    for (std::size_t i = 0; i < row.size(); ++i) {
        // A random walk in steps of -4 to 4, held within a byte: 254 + 4 is clamped to 255 instead
        // of wrapping round to 2.
        level = std::clamp(level + static_cast<int>(random() % 9) - 4, 0, 255);
        row[i] = static_cast<std::uint8_t>(level);
    }
    return row;
}

void RowKernel(benchmark::State& state)
{
    constexpr int Width = 6000;
    const auto mode = static_cast<orva::TMixMode>(state.range(0));
    const std::vector<std::uint8_t> left = photoRow(Width, 1), right = photoRow(Width, 2);
    std::vector<std::uint8_t> out(left.size());
    orva::RowMixer mixer(orva::BuildGammaTable(6));
    // The table and the mode are set up before the loop, so that only MixRow is timed.
    mixer.SetMode(mode, {10, -5, 20});
    for (auto _ : state) {
        mixer.MixRow(left.data(), right.data(), out.data(), Width);
        benchmark::DoNotOptimize(out.data());
    }
    // kIsRate divides by the elapsed time: 1000 iterations are 6 megapixels, shown per second.
    state.counters["Mpx"] = benchmark::Counter(double(Width) * double(state.iterations()) / 1e6,
                                               benchmark::Counter::kIsRate);
}
BENCHMARK(RowKernel)->ArgName("mode")->DenseRange(0, 4);

void Suggest24Megapixels(benchmark::State& state)
{
    constexpr int Width = 6000, Height = 4000, Shift = 17;
    orva::TBitmap24 left(Width, Height), right(Width, Height);
    for (int y = 0; y < Height; ++y) {
        // Seeding with y / 8 repeats each row eight times, which gives the scene vertical
        // structure: 500 different rows in a height of 4000.
        const std::vector<std::uint8_t> row = photoRow(Width + Shift, static_cast<unsigned>(y / 8));
        // The left view starts 17 pixels (51 bytes) into the scene row, so left pixel x equals
        // right pixel x + 17. The extra Shift pixels in the row keep this copy within its end.
        std::copy_n(row.begin() + 3 * Shift, 3 * Width, left.Row(y));
        std::copy_n(row.begin(), 3 * Width, right.Row(y));
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(orva::SuggestAlignment(left, right));
}
BENCHMARK(Suggest24Megapixels)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
