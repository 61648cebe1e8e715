// Writes small BMP files of every variant the reader takes, one folder per
// variant, as starting points for the reader's fuzzer: small files let the
// fuzzer reach every branch of the headers and pixel decoders quickly.
#include "tests/support/BmpBuilder.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>

namespace {

using namespace orva::testing_support;

std::vector<Bgr> palette(int entries)
{
    std::vector<Bgr> colours;
    for (int i = 0; i < entries; ++i)
        colours.push_back({static_cast<std::uint8_t>(i * 16), static_cast<std::uint8_t>(255 - i),
                           static_cast<std::uint8_t>(i * 7)});
    return colours;
}

// Rows of stride bytes counting up from seed.
Bytes rows(int stride, int height, std::uint8_t seed)
{
    Bytes bytes;
    for (int i = 0; i < stride * height; ++i)
        bytes.push_back(static_cast<std::uint8_t>(seed + i * 37));
    return bytes;
}

BmpFields indexed(int bits, int width, int height)
{
    BmpFields f;
    f.bitsPerPixel = static_cast<std::uint16_t>(bits);
    f.width = width;
    f.height = height;
    f.palette = palette(1 << bits);
    f.pixels = rows((width * bits + 31) / 32 * 4, height, 3);
    return f;
}

BmpFields masked(int bits, std::vector<std::uint32_t> masks, std::uint32_t headerSize)
{
    BmpFields f;
    f.headerSize = headerSize;
    f.bitsPerPixel = static_cast<std::uint16_t>(bits);
    // No masks: the depth's default channels, without bit-field compression.
    f.compression = masks.empty() ? 0 : masks.size() == 4 && headerSize == 40 ? 6 : 3;
    f.masks = std::move(masks);
    f.width = 3;
    f.height = 2;
    f.pixels = rows((3 * bits + 31) / 32 * 4, 2, 9);
    return f;
}

BmpFields runLength(std::uint32_t compression, Bytes data)
{
    BmpFields f;
    f.bitsPerPixel = compression == 1 ? 8 : 4;
    f.compression = compression;
    f.width = 5;
    f.height = 3;
    f.palette = palette(16);
    f.pixels = std::move(data);
    return f;
}

const std::map<std::string, std::map<std::string, BmpFields>>& seeds()
{
    static const std::map<std::string, std::map<std::string, BmpFields>> all{
        {"palette",
         {{"pal1", indexed(1, 9, 2)},
          {"pal2", indexed(2, 5, 2)},
          {"pal4", indexed(4, 5, 3)},
          {"pal8", indexed(8, 3, 2)},
          {"pal8-short-table",
           [] {
               BmpFields f = indexed(8, 3, 2);
               f.palette = palette(5);
               f.coloursUsed = 5;
               return f;
           }()}}},
        {"rle8",
         {{"runs", runLength(1, {0x03, 1, 0x00, 0x03, 2, 3, 4, 0x00, 0x00, 0x00, 0x02, 1, 1, 0x02,
                                 5, 0x00, 0x00, 0x00, 0x01})},
          {"clipped", runLength(1, {0x09, 7, 0x00, 0x06, 1, 2, 3, 4, 5, 6, 0x00, 0x01})}}},
        {"rle4",
         {{"runs", runLength(2, {0x03, 0x12, 0x00, 0x05, 0x34, 0x56, 0x70, 0x00, 0x00, 0x00, 0x00,
                                 0x02, 2, 1, 0x02, 0x89, 0x00, 0x01})},
          {"clipped", runLength(2, {0x09, 0xAB, 0x00, 0x07, 0x12, 0x34, 0x56, 0x70, 0x00, 0x01})}}},
        {"bitfields",
         {{"rgb16-555", masked(16, {}, 40)},
          {"rgb16-565", masked(16, {0xF800, 0x07E0, 0x001F}, 40)},
          {"rgb32-masks", masked(32, {0x000003FF, 0x000FFC00, 0x3FF00000}, 40)},
          {"rgba32-alpha", masked(32, {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000}, 40)},
          {"rgb16-v4", masked(16, {0x0F00, 0x00F0, 0x000F, 0xF000}, 108)},
          {"rgb32-v5", masked(32, {0xFF000000, 0x00FF0000, 0x0000FF00, 0}, 124)}}},
        {"core",
         {{"core8",
           [] {
               BmpFields f = indexed(8, 3, 2);
               f.headerSize = 12;
               f.palette = palette(7);
               return f;
           }()},
          {"core24",
           [] {
               BmpFields f;
               f.headerSize = 12;
               f.width = 2;
               f.height = 2;
               f.pixels = rows(8, 2, 1);
               return f;
           }()},
          {"os2-short",
           [] {
               BmpFields f = indexed(4, 5, 3);
               f.headerSize = 16;
               return f;
           }()}}},
        {"topdown",
         {{"rgb24",
           [] {
               BmpFields f;
               f.width = 3;
               f.height = -2;
               f.pixels = rows(12, 2, 5);
               return f;
           }()},
          {"pal8",
           [] {
               BmpFields f = indexed(8, 3, 2);
               f.height = -2;
               return f;
           }()},
          {"rgb32",
           [] {
               BmpFields f = masked(32, {}, 40);
               f.height = -2;
               return f;
           }()}}},
    };
    return all;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: MakeReaderSeeds DIRECTORY\n";
        return 2;
    }
    for (const auto& [variant, files] : seeds()) {
        const std::filesystem::path folder = std::filesystem::path(argv[1]) / variant;
        std::filesystem::create_directories(folder);
        for (const auto& [name, fields] : files) {
            const Bytes file = MakeBmp(fields);
            std::ofstream(folder / (name + ".bmp"), std::ios::binary)
                .write(reinterpret_cast<const char*>(file.data()),
                       static_cast<std::streamsize>(file.size()));
        }
    }
    return 0;
}
