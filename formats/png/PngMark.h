#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace orva {

// A PNG result's mark: a tEXt chunk of the registered keyword "Software"
// whose text is the mixer.

// The tEXt chunk's data: the keyword, its terminating zero and the text.
std::vector<std::uint8_t> PngMarkText();

// Whether the chunks before the image data in head hold such a chunk.
bool PngMadeByMixer(const std::string& path, std::span<const std::uint8_t> head);

} // namespace orva
