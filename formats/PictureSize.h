#pragma once

#include <optional>
#include <string>

namespace orva {

struct PictureSize {
    long long width = 0;
    long long height = 0;
};

// The size the header of a BMP, PNG or JPEG file claims (an MPO file's first
// view), read from the start of the file without decoding anything; nothing
// when the file cannot be read or its header is not found there.
std::optional<PictureSize> PeekPictureSize(const std::string& path);

} // namespace orva
