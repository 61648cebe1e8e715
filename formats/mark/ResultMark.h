#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace orva {

// Every result the mixer writes says so in the software field of its own
// format, so that a later run may replace it while a file of anyone else's
// stays: a JPEG's XMP creator tool, a PNG's Software text, a GIF's comment.
// A BMP has no such field and its bytes are fixed, so the mark is an
// extended attribute of the file instead (see BmpMadeByMixer).

// "Orva3D 1.3.0": the mark the results of this version carry.
std::string_view ResultMark();

// Whether text is the mark of some version of the mixer.
bool IsResultMark(std::string_view text);

// Whether the file at path, whose first bytes are head, is a result of the
// mixer by its mark; a file that cannot be read is not.
bool MadeByMixer(const std::string& path, std::span<const std::uint8_t> head);
bool MadeByMixer(const std::string& path);

} // namespace orva
