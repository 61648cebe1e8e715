// Writes a stereo pair of any size for tests and benchmarks: a smooth colour
// field with fine grain, seen by the right eye a few pixels further left, so
// that the pair has real parallax and every channel takes every value. The
// same arguments always give the same bytes. Rows are written one at a time,
// so even the largest pair needs little memory. With --top-down the rows are
// stored top row first, a variant the mixer cannot stream: the same pair then
// shows what a whole-picture mix costs. With --photo the scene is made to
// compress as a photograph does: detail at every scale, from broad shading
// to fine texture, colours that go together, and a little sensor noise.
#include "core/bmp/BmpWriter.h"
#include "core/files/SafeFileWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr int Parallax = 12; // pixels the right view is moved against the left one
constexpr int MaxSide = 30000;

// A well-mixed 32-bit hash of a pixel position, for the grain.
std::uint32_t grain(std::uint32_t x, std::uint32_t y)
{
    std::uint32_t h = x * 0x9E3779B1u ^ y * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return h;
}

// The scene's pixel at column x of row y, both counted from the top left.
void scenePixel(int x, int y, int width, int height, std::uint8_t* bgr)
{
    const std::uint32_t noise = grain(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y));
    // Gradients up to 224 leave room for the 0..31 grain below 256.
    const int red = 224 * std::min(x, width - 1) / width;
    const int green = 224 * y / height;
    const int blue = ((x ^ y) >> 4) % 224;
    bgr[0] = static_cast<std::uint8_t>(blue + (noise & 0x1F));
    bgr[1] = static_cast<std::uint8_t>(green + (noise >> 8 & 0x1F));
    bgr[2] = static_cast<std::uint8_t>(red + (noise >> 16 & 0x1F));
}

// Smooth noise in −1..1: random values at the corners of square cells of
// the given size, blended with a smooth step.
double valueNoise(int x, int y, int cell, std::uint32_t seed)
{
    const int cx = x / cell, cy = y / cell;
    const auto corner = [&](int i, int j) {
        return grain(static_cast<std::uint32_t>(cx + i) ^ seed,
                     static_cast<std::uint32_t>(cy + j)) /
                   2147483647.5 -
               1.0;
    };
    const auto smooth = [](double t) { return t * t * (3 - 2 * t); };
    const double fx = smooth(double(x % cell) / cell), fy = smooth(double(y % cell) / cell);
    const double top = corner(0, 0) + (corner(1, 0) - corner(0, 0)) * fx;
    const double bottom = corner(0, 1) + (corner(1, 1) - corner(0, 1)) * fx;
    return top + (bottom - top) * fy;
}

// Noise at every scale from largest down to smallest, the finer the fainter.
double detail(int x, int y, int largest, int smallest, std::uint32_t seed)
{
    double sum = 0, amplitude = 1;
    for (int cell = largest; cell >= smallest; cell /= 2, amplitude *= 0.85)
        sum += amplitude * valueNoise(x, y, cell, seed + static_cast<std::uint32_t>(cell));
    return sum;
}

void photoPixel(int x, int y, std::uint8_t* bgr)
{
    const double light = 120 + 30 * detail(x, y, 1024, 2, 0x1234);
    const double warm = 30 * detail(x, y, 512, 32, 0x5678);
    const double green = 25 * detail(x, y, 512, 32, 0x9ABC);
    const std::uint32_t noise = grain(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y));
    const auto channel = [&](double v, int shift) {
        const double sensor = int(noise >> shift & 3) - 1.5;
        return static_cast<std::uint8_t>(std::clamp(std::lround(v + sensor), 0L, 255L));
    };
    bgr[0] = channel(light - warm - green / 2, 0);
    bgr[1] = channel(light + green, 8);
    bgr[2] = channel(light + warm - green / 2, 16);
}

void writeView(const std::string& path, int width, int height, int shift, bool topDown, bool photo)
{
    orva::SafeFileWriter file(path);
    auto header = orva::BmpHeader(width, height);
    if (topDown) {
        const auto negative = static_cast<std::uint32_t>(-height);
        for (int i = 0; i < 4; ++i)
            header[22 + i] = static_cast<std::uint8_t>(negative >> 8 * i);
    }
    file.Write(header);
    std::vector<std::uint8_t> row(orva::BmpRowStride(width), 0);
    for (int i = 0; i < height; ++i) {
        const int y = topDown ? i : height - 1 - i;
        for (int x = 0; x < width; ++x)
            if (photo)
                photoPixel(x + shift, y, &row[3 * static_cast<std::size_t>(x)]);
            else
                scenePixel(x + shift, y, width, height, &row[3 * static_cast<std::size_t>(x)]);
        file.Write(row);
    }
    file.Commit();
}

bool parseSide(const char* text, int& side)
{
    const std::string_view view(text);
    const auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), side);
    return error == std::errc() && end == view.data() + view.size() && side >= 1 && side <= MaxSide;
}

} // namespace

int main(int argc, char** argv)
{
    bool topDown = false, photo = false;
    for (; argc > 1 && std::string_view(argv[1]).starts_with("--"); --argc, ++argv) {
        topDown |= std::string_view(argv[1]) == "--top-down";
        photo |= std::string_view(argv[1]) == "--photo";
    }
    int width = 0;
    int height = 0;
    if (argc != 5 || !parseSide(argv[1], width) || !parseSide(argv[2], height)) {
        std::cerr
            << "usage: make-test-pair [--top-down] [--photo] WIDTH HEIGHT LEFT.bmp RIGHT.bmp\n"
               "WIDTH and HEIGHT lie in 1.."
            << MaxSide << ".\n";
        return 2;
    }
    try {
        writeView(argv[3], width, height, 0, topDown, photo);
        writeView(argv[4], width, height, Parallax, topDown, photo);
    } catch (const std::exception& error) {
        std::cerr << "make-test-pair: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
