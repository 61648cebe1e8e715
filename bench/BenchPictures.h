#pragma once

#include "core/bmp/BmpWriter.h"
#include "core/picture/Bitmap24.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace orva::bench {

// The picture sizes the benchmarks run at: a small photo and a 24-megapixel one.
inline void PictureSizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Args({1000, 1000})->Args({6000, 4000})->Unit(benchmark::kMillisecond);
}

// A picture whose bytes vary in every channel, so that no table entry is favoured.
inline TBitmap24 PatternPicture(int width, int height, std::uint8_t seed)
{
    TBitmap24 picture(width, height);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = picture.RowUnchecked(y);
        for (int i = 0; i < 3 * width; ++i)
            row[i] = static_cast<std::uint8_t>(i * 7 + y * 13 + seed);
    }
    return picture;
}

// The bytes of an uncompressed bottom-up 24-bit BMP file of picture.
inline std::vector<std::uint8_t> BmpFileBytes(const TBitmap24& picture)
{
    const auto header = BmpHeader(picture.Width(), picture.Height());
    const std::size_t stride = BmpRowStride(picture.Width());
    std::vector<std::uint8_t> file(header.size() +
                                   stride * static_cast<std::size_t>(picture.Height()));
    std::copy(header.begin(), header.end(), file.begin());
    for (int r = 0; r < picture.Height(); ++r) {
        const std::uint8_t* row = picture.RowUnchecked(picture.Height() - 1 - r);
        std::copy_n(row, 3 * static_cast<std::size_t>(picture.Width()),
                    file.data() + header.size() + stride * static_cast<std::size_t>(r));
    }
    return file;
}

} // namespace orva::bench
