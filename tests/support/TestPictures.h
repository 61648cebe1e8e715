#pragma once

#include "core/picture/Bitmap24.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace orva::testing_support {

struct Bgr {
    std::uint8_t b, g, r;
    friend bool operator==(const Bgr&, const Bgr&) = default;
};

inline Bgr PixelAt(const TBitmap24& picture, int x, int y)
{
    const std::uint8_t* p = picture.Row(y) + 3 * x;
    return {p[0], p[1], p[2]};
}

inline void SetPixel(TBitmap24& picture, int x, int y, Bgr colour)
{
    std::uint8_t* p = picture.Row(y) + 3 * x;
    p[0] = colour.b;
    p[1] = colour.g;
    p[2] = colour.r;
}

// A picture whose every pixel tells its place: blue = x, green = y, red = seed.
inline TBitmap24 CoordinatePicture(int width, int height, std::uint8_t seed)
{
    TBitmap24 picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            SetPixel(picture, x, y,
                     {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), seed});
    return picture;
}

inline TBitmap24 FilledPicture(int width, int height, Bgr colour)
{
    TBitmap24 picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            SetPixel(picture, x, y, colour);
    return picture;
}

// Bytes that differ from their neighbours, the same for the same seed, so
// that any misplaced row, column or channel shows.
inline std::vector<std::uint8_t> NoiseBytes(std::size_t size, std::uint32_t seed)
{
    std::vector<std::uint8_t> bytes(size);
    for (std::uint8_t& b : bytes) {
        seed = seed * 1664525u + 1013904223u;
        b = static_cast<std::uint8_t>(seed >> 24);
    }
    return bytes;
}

inline TBitmap24 NoisePicture(int width, int height, std::uint32_t seed)
{
    TBitmap24 picture(width, height);
    const auto bytes = NoiseBytes(3 * std::size_t(width) * height, seed);
    for (int y = 0; y < height; ++y)
        std::copy_n(bytes.begin() + 3 * std::size_t(width) * y, 3 * width, picture.Row(y));
    return picture;
}

inline std::vector<std::uint8_t> FileContent(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteContent(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// A fresh, empty directory under the system's temporary directory, removed at the end.
class ScratchDirectory {
public:
    ScratchDirectory()
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "orva-test-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~ScratchDirectory()
    {
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

} // namespace orva::testing_support
