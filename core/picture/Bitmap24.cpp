#include "core/picture/Bitmap24.h"

#include "core/bmp/BmpFileBound.h"
#include "core/bmp/BmpReader.h"
#include "core/files/DecodeFile.h"
#include "core/files/FileNames.h"
#include "core/files/LoadError.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace orva {

TBitmap24::TBitmap24(int width, int height)
{
    Resize(width, height);
}

TBitmap24::TBitmap24(int width, int height, std::vector<std::uint8_t> pixels)
{
    if (width < 0 || height < 0)
        throw std::invalid_argument("a picture cannot have a negative size");
    if (pixels.size() != static_cast<std::size_t>(width) * 3 * static_cast<std::size_t>(height))
        throw std::invalid_argument("the pixels do not fill a picture of that size");
    width_ = width;
    height_ = height;
    pixels_ = std::move(pixels);
}

std::uint8_t* TBitmap24::Row(int r)
{
    if (r < 0 || r >= height_)
        throw std::out_of_range("row " + std::to_string(r) + " is outside the picture");
    return RowUnchecked(r);
}

const std::uint8_t* TBitmap24::Row(int r) const
{
    return const_cast<TBitmap24*>(this)->Row(r);
}

void TBitmap24::Resize(int width, int height)
{
    if (width < 0 || height < 0)
        throw std::invalid_argument("a picture cannot have a negative size");
    if (width == width_ && height == height_)
        return;
    const std::size_t newRowBytes = static_cast<std::size_t>(width) * 3;
    std::vector<std::uint8_t> resized(newRowBytes * static_cast<std::size_t>(height), 0xFF);
    const std::size_t keptBytes = std::min(newRowBytes, rowBytes());
    const int keptRows = std::min(height, height_);
    for (int r = 0; r < keptRows; ++r)
        std::copy_n(RowUnchecked(r), keptBytes, resized.data() + r * newRowBytes);
    pixels_ = std::move(resized);
    width_ = width;
    height_ = height;
}

void TBitmap24::Load(const std::string& path)
{
    if (!HasBmpExtension(path))
        throw LoadError(LoadErrorKind::WrongExtension,
                        std::filesystem::path(path).extension().string(), path);
    DecodedBmp decoded = DecodeFile(path, BmpFileBound, DecodeBmp);
    *this = TBitmap24(decoded.width, decoded.height, std::move(decoded.pixels));
}

} // namespace orva
