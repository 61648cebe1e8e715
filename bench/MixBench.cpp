// The row kernel per mode, on a band of rows as the streaming mixer feeds it,
// and the whole-picture mix the window runs, without any window around it.
#include "bench/BenchPictures.h"
#include "bench/CoreMixTiming.h"
#include "core/mix/FaithfulCurves.h"
#include "core/mix/MixMethods.h"
#include "core/mix/RowMixer.h"
#include "core/mix/projection/CurveProjection.h"
#include "core/mix/projection/LinearProjection.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace orva::bench {
namespace {

constexpr int BandWidth = 6000;
constexpr int BandRows = 64;

void reportPixels(benchmark::State& state, std::int64_t pixels)
{
    state.counters["Mpx/s"] = benchmark::Counter(
        static_cast<double>(state.iterations() * pixels) / 1e6, benchmark::Counter::kIsRate);
}

// Times a row kernel (anything with RowMixer's MixRow) on the band.
template <typename RowKernel> void timeBand(benchmark::State& state, const RowKernel& kernel)
{
    const TBitmap24 left = PatternPicture(BandWidth, BandRows, 1);
    const TBitmap24 right = PatternPicture(BandWidth, BandRows, 2);
    TBitmap24 out(BandWidth, BandRows);
    for (auto _ : state) {
        for (int r = 0; r < BandRows; ++r)
            kernel.MixRow(left.RowUnchecked(r), right.RowUnchecked(r), out.RowUnchecked(r),
                          BandWidth);
        benchmark::ClobberMemory();
    }
    reportPixels(state, std::int64_t{BandWidth} * BandRows);
}

void MixBand(benchmark::State& state, TMixMode mode)
{
    RowMixer mixer(BuildGammaTable(6));
    mixer.SetMode(mode, Glasses::RedCyan, {10, -5, 20});
    timeBand(state, mixer);
}
BENCHMARK_CAPTURE(MixBand, colour, TMixMode::mmColour);
BENCHMARK_CAPTURE(MixBand, mono, TMixMode::mmMono);
BENCHMARK_CAPTURE(MixBand, half, TMixMode::mmHalfColour);
BENCHMARK_CAPTURE(MixBand, dubois, TMixMode::mmDubois);
BENCHMARK_CAPTURE(MixBand, optimised, TMixMode::mmOptimised);
BENCHMARK_CAPTURE(MixBand, faithful, TMixMode::mmFaithful);

// The same kernels routed for glasses whose left filter passes other channels.
void MixBandGlasses(benchmark::State& state, TMixMode mode, Glasses glasses)
{
    RowMixer mixer(BuildGammaTable(6));
    mixer.SetMode(mode, glasses, {10, -5, 20});
    timeBand(state, mixer);
}
BENCHMARK_CAPTURE(MixBandGlasses, green_magenta_colour, TMixMode::mmColour, Glasses::GreenMagenta);
BENCHMARK_CAPTURE(MixBandGlasses, green_magenta_mono, TMixMode::mmMono, Glasses::GreenMagenta);
BENCHMARK_CAPTURE(MixBandGlasses, amber_blue_half, TMixMode::mmHalfColour, Glasses::AmberBlue);
BENCHMARK_CAPTURE(MixBandGlasses, amber_blue_dubois, TMixMode::mmDubois, Glasses::AmberBlue);
BENCHMARK_CAPTURE(MixBandGlasses, green_magenta_faithful, TMixMode::mmFaithful,
                  Glasses::GreenMagenta);

// Each projection kernel with Dubois's matrix on the same band, so that the
// slower ones stay measured on a processor whose fastest kernel MixBand/dubois runs.
void DuboisKernelBand(benchmark::State& state, LinearKernel kernel)
{
    const std::vector<LinearKernel> available = AvailableLinearKernels();
    if (std::find(available.begin(), available.end(), kernel) == available.end()) {
        state.SkipWithError("This processor cannot run the kernel.");
        return;
    }
    timeBand(state,
             LinearProjection(BuildGammaTable(6),
                              MatrixOf(MixMethodOf(TMixMode::mmDubois), Glasses::RedCyan), kernel));
}
BENCHMARK_CAPTURE(DuboisKernelBand, portable, LinearKernel::Portable);
BENCHMARK_CAPTURE(DuboisKernelBand, avx512, LinearKernel::Avx512);

// Each kernel of the faithful curves for red/cyan, likewise.
void FaithfulKernelBand(benchmark::State& state, LinearKernel kernel)
{
    const std::vector<LinearKernel> available = AvailableLinearKernels();
    if (std::find(available.begin(), available.end(), kernel) == available.end()) {
        state.SkipWithError("This processor cannot run the kernel.");
        return;
    }
    timeBand(state,
             CurveProjection(BuildGammaTable(6), FaithfulCurvesOf(Glasses::RedCyan), kernel));
}
BENCHMARK_CAPTURE(FaithfulKernelBand, portable, LinearKernel::Portable);
BENCHMARK_CAPTURE(FaithfulKernelBand, avx512, LinearKernel::Avx512);

void MixStereoWhole(benchmark::State& state)
{
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    TimeCoreMix(state, width, height);
    reportPixels(state, std::int64_t{width} * height);
}
BENCHMARK(MixStereoWhole)->Apply(PictureSizes);

} // namespace
} // namespace orva::bench
