#pragma once

// JPEG and MPO files made by libjpeg itself, for the decoder tests.
#include "core/picture/Bitmap24.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <vector>

#include <jpeglib.h>

namespace orva::testing_support {

struct ExtraSegment {
    int marker; // JPEG_APP0 + n
    std::vector<std::uint8_t> payload;
};

// icc: a colour profile that libjpeg writes in APP2 segments, when not empty.
inline std::vector<std::uint8_t> EncodeJpeg(const TBitmap24& picture,
                                            const std::vector<ExtraSegment>& segments = {},
                                            bool progressive = false, bool arithmetic = false,
                                            const std::vector<std::uint8_t>& icc = {})
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(picture.Width());
    info.image_height = static_cast<JDIMENSION>(picture.Height());
    info.input_components = 3;
    info.in_color_space = JCS_EXT_BGR;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    if (progressive)
        jpeg_simple_progression(&info);
    info.arith_code = arithmetic;
    jpeg_start_compress(&info, TRUE);
    for (const ExtraSegment& segment : segments)
        jpeg_write_marker(&info, segment.marker, segment.payload.data(),
                          static_cast<unsigned>(segment.payload.size()));
    if (!icc.empty())
        jpeg_write_icc_profile(&info, icc.data(), static_cast<unsigned>(icc.size()));
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<std::uint8_t*>(picture.Row(static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<std::uint8_t> bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

// A flat CMYK JPEG, the four stored values given as they are stored; libjpeg
// marks it with an Adobe segment, as Adobe's programs write their inverted
// CMYK.
inline std::vector<std::uint8_t> EncodeCmykJpeg(int width, int height,
                                                const std::array<std::uint8_t, 4>& stored)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 4;
    info.in_color_space = JCS_CMYK;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<std::uint8_t> row;
    for (int x = 0; x < width; ++x)
        row.insert(row.end(), stored.begin(), stored.end());
    while (info.next_scanline < info.image_height) {
        JSAMPROW pointer = row.data();
        jpeg_write_scanlines(&info, &pointer, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<std::uint8_t> bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

// A minimal EXIF block holding only the orientation tag, in either byte order.
inline std::vector<std::uint8_t> ExifWithOrientation(int orientation, bool bigEndian)
{
    std::vector<std::uint8_t> bytes{'E', 'x', 'i', 'f', 0, 0};
    const auto put = [&](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes.push_back(
                static_cast<std::uint8_t>(value >> (8 * (bigEndian ? size - 1 - i : i))));
    };
    bytes.push_back(bigEndian ? 'M' : 'I');
    bytes.push_back(bigEndian ? 'M' : 'I');
    put(42, 2);
    put(8, 4);      // IFD0 right after the header
    put(1, 2);      // one entry
    put(0x0112, 2); // orientation
    put(3, 2);      // SHORT
    put(1, 4);      // one value
    put(static_cast<std::uint32_t>(orientation), 2);
    put(0, 2); // value padding
    put(0, 4); // no next IFD
    return bytes;
}

// An "MPF" APP2 payload: an MP index with two entries, the second at
// secondOffset from the start of the MP header (the byte after "MPF\0").
inline std::vector<std::uint8_t> MpIndex(std::uint32_t secondOffset, std::uint32_t secondSize)
{
    std::vector<std::uint8_t> bytes{'M', 'P', 'F', 0, 'I', 'I', 42, 0};
    const auto put = [&](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    };
    put(8, 4);      // first IFD at 8
    put(3, 2);      // three entries
    put(0xB000, 2); // MP format version
    put(7, 2);
    put(4, 4);
    bytes.insert(bytes.end(), {'0', '1', '0', '0'});
    put(0xB001, 2); // number of images
    put(4, 2);
    put(1, 4);
    put(2, 4);
    put(0xB002, 2); // MP entries
    put(7, 2);
    put(32, 4);
    put(8 + 2 + 3 * 12 + 4, 4); // just after this IFD
    put(0, 4);                  // no next IFD
    put(0x20020002, 4);         // first entry: base view image
    put(0, 4);                  // its size is not needed
    put(0, 4);                  // the first image starts the file
    put(0, 4);
    put(0x00020002, 4); // second entry
    put(secondSize, 4);
    put(secondOffset, 4);
    put(0, 4);
    return bytes;
}

// Two JPEGs in one file, the first with an MP index pointing at the second.
inline std::vector<std::uint8_t> MakeMpo(const TBitmap24& left, const TBitmap24& right)
{
    const std::vector<std::uint8_t> second = EncodeJpeg(right);
    const auto secondSize = static_cast<std::uint32_t>(second.size());
    std::vector<std::uint8_t> first = EncodeJpeg(left, {{JPEG_APP0 + 2, MpIndex(0, secondSize)}});
    // The MP header starts 4 bytes into the APP2 payload; patch in the real offset.
    const std::uint8_t signature[] = {'M', 'P', 'F', 0};
    const auto at =
        std::search(first.begin(), first.end(), std::begin(signature), std::end(signature));
    const std::size_t header = static_cast<std::size_t>(at - first.begin()) + 4;
    const auto offset = static_cast<std::uint32_t>(first.size() - header);
    const std::size_t field = header + 8 + 2 + 3 * 12 + 4 + 16 + 8;
    for (int i = 0; i < 4; ++i)
        first[field + i] = static_cast<std::uint8_t>(offset >> (8 * i));
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// A progressive file with the scan that refines the last bit of its DC
// coefficients repeated: each repeat changes nothing but costs time.
inline std::vector<std::uint8_t>
WithRepeatedDcRefinement(const std::vector<std::uint8_t>& progressive, int repeats)
{
    const auto scanAt = [&](int n) {
        for (std::size_t at = 0; at + 1 < progressive.size(); ++at)
            if (progressive[at] == 0xFF && progressive[at + 1] == 0xDA && n-- == 0)
                return at;
        return progressive.size();
    };
    // The scan header: marker, length, component count, two bytes per
    // component, then the spectral start, end and successive-approximation byte.
    const auto isDcRefinement = [&](std::size_t at) {
        const std::size_t spectral = at + 5 + 2 * std::size_t{progressive[at + 4]};
        return progressive[spectral] == 0 && progressive[spectral + 2] == 0x10;
    };
    int refinement = 0;
    while (scanAt(refinement) < progressive.size() && !isDcRefinement(scanAt(refinement)))
        ++refinement;
    const std::size_t scan = scanAt(refinement), next = scanAt(refinement + 1);
    if (next >= progressive.size())
        return progressive;
    std::vector<std::uint8_t> repeated(progressive.begin(), progressive.end() - 2);
    for (int i = 0; i < repeats; ++i)
        repeated.insert(repeated.end(), progressive.begin() + static_cast<std::ptrdiff_t>(scan),
                        progressive.begin() + static_cast<std::ptrdiff_t>(next));
    repeated.insert(repeated.end(), {0xFF, 0xD9});
    return repeated;
}

// A progressive greyscale or colour file, each component sampled fully,
// made by hand: its one scan holds the DC coefficients of every block, each
// the code of a zero difference (a zero bit), and no scan follows for the
// AC coefficients. acScanHeaders adds, per component, the header of a scan
// of all its AC coefficients without any data.
inline std::vector<std::uint8_t> DcOnlyProgressiveJpeg(int width, int height, int components,
                                                       bool acScanHeaders = false)
{
    std::vector<std::uint8_t> file{0xFF, 0xD8};
    const auto segment = [&](std::uint8_t marker, const std::vector<std::uint8_t>& payload) {
        const std::size_t length = payload.size() + 2;
        file.insert(file.end(), {0xFF, marker, std::uint8_t(length >> 8), std::uint8_t(length)});
        file.insert(file.end(), payload.begin(), payload.end());
    };
    std::vector<std::uint8_t> table(65, 1);
    table[0] = 0; // 8-bit table 0
    segment(0xDB, table);
    std::vector<std::uint8_t> frame{8,
                                    std::uint8_t(height >> 8),
                                    std::uint8_t(height),
                                    std::uint8_t(width >> 8),
                                    std::uint8_t(width),
                                    std::uint8_t(components)};
    for (int c = 1; c <= components; ++c)
        frame.insert(frame.end(), {std::uint8_t(c), 0x11, 0});
    segment(0xC2, frame);
    // DC table 0: one code, of one bit, for the difference category 0.
    std::vector<std::uint8_t> huffman(18, 0);
    huffman[1] = 1;
    segment(0xC4, huffman);
    std::vector<std::uint8_t> scan{std::uint8_t(components)};
    for (int c = 1; c <= components; ++c)
        scan.insert(scan.end(), {std::uint8_t(c), 0});
    scan.insert(scan.end(), {0, 0, 0});
    segment(0xDA, scan);
    const std::size_t blocks = std::size_t((width + 7) / 8) * std::size_t((height + 7) / 8);
    file.resize(file.size() + (blocks * std::size_t(components) + 7) / 8, 0);
    if (acScanHeaders)
        for (int c = 1; c <= components; ++c)
            segment(0xDA, {1, std::uint8_t(c), 0, 1, 63, 0});
    file.insert(file.end(), {0xFF, 0xD9});
    return file;
}

} // namespace orva::testing_support
