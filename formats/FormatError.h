#pragma once

#include <stdexcept>
#include <string>

namespace orva {

// A PNG, JPEG or MPO file that cannot be read; the message says why in words
// a user understands, the file is set once known.
class FormatError : public std::runtime_error {
public:
    explicit FormatError(const std::string& message, std::string file = {})
        : std::runtime_error(message), file_(std::move(file))
    {
    }

    const std::string& file() const { return file_; }

private:
    std::string file_;
};

// Pictures larger than this many pixels are refused before anything is allocated.
inline constexpr long long LargestPicturePixels = 200'000'000;

} // namespace orva
