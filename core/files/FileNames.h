#pragma once

#include <string>
#include <string_view>

namespace orva {

// Whether text ends in suffix, a lower-case string, in any letter case.
bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix);

// Whether path names a BMP file: its extension is ".bmp" in any letter case.
bool HasBmpExtension(const std::string& path);

} // namespace orva
