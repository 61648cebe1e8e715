// The BMP writer: a whole result picture to a file through the safe-save path.
#include "bench/BenchPictures.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace orva::bench {
namespace {

void WriteResultFile(benchmark::State& state)
{
    const TBitmap24 picture =
        PatternPicture(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 3);
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / "orva-bench-write.bmp";
    for (auto _ : state)
        WriteBmpFile(picture, path.string());
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(std::filesystem::file_size(path)));
    std::filesystem::remove(path);
}
BENCHMARK(WriteResultFile)->Apply(PictureSizes);

} // namespace
} // namespace orva::bench
