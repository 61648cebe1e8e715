#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace orva {

// "a, b or c": words joined by commas, the last two by last ("or", "and").
template <typename Words> std::string JoinedWords(const Words& words, std::string_view last)
{
    std::string text;
    std::size_t i = 0;
    for (const auto& word : words) {
        if (i > 0)
            text += i + 1 == std::size(words) ? " " + std::string(last) + " " : ", ";
        text += word;
        ++i;
    }
    return text;
}

} // namespace orva
