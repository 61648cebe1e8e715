// Decoding a 24-bit BMP against a plain memcpy of the same bytes: the copy is
// the ceiling any decoder can reach.
#include "bench/BenchPictures.h"
#include "core/bmp/BmpReader.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace orva::bench {
namespace {

std::vector<std::uint8_t> fileFor(const benchmark::State& state)
{
    return BmpFileBytes(
        PatternPicture(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 1));
}

void reportBytes(benchmark::State& state, std::size_t bytes)
{
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void MemcpyFile(benchmark::State& state)
{
    const std::vector<std::uint8_t> file = fileFor(state);
    std::vector<std::uint8_t> copy(file.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), file.data(), file.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    reportBytes(state, file.size());
}
BENCHMARK(MemcpyFile)->Apply(PictureSizes);

// The decoded picture is a new allocation every time, as in a real load.
void DecodeTwentyFourBit(benchmark::State& state)
{
    const std::vector<std::uint8_t> file = fileFor(state);
    for (auto _ : state) {
        DecodedBmp decoded = DecodeBmp(file);
        benchmark::DoNotOptimize(decoded.pixels.data());
    }
    reportBytes(state, file.size());
}
BENCHMARK(DecodeTwentyFourBit)->Apply(PictureSizes);

} // namespace
} // namespace orva::bench
