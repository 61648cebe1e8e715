#include "core/files/FileNames.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace orva {

bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix)
{
    return text.size() >= suffix.size() &&
           std::equal(suffix.begin(), suffix.end(), text.end() - suffix.size(), [](char a, char b) {
               return a == std::tolower(static_cast<unsigned char>(b));
           });
}

bool HasBmpExtension(const std::string& path)
{
    // The extension holds one dot, at its start, so ending in ".bmp" means being it.
    return EndsWithIgnoringCase(std::filesystem::path(path).extension().string(), ".bmp");
}

} // namespace orva
