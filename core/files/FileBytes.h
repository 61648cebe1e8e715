#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace orva {

// How much of a file is read before asking what it claims to hold.
inline constexpr std::size_t FileHeadBytes = 256 * 1024;

// The first FileHeadBytes of a regular file (all there are of a shorter
// one); empty for a file that cannot be read and for anything that is not a
// regular file, which is neither read nor waited on (a pipe).
std::vector<std::uint8_t> RegularFileHead(const std::string& path);

// Says from a file's first bytes (FileHeadBytes, or all there are) and its
// size how many bytes can belong to what the file claims to hold, or throws
// to refuse the file. The size of a pipe or device is not known beforehand:
// it is nullopt at first, and the check is asked again with the number of
// bytes read once reading has stopped.
using FileSizeCheck = std::uint64_t (*)(std::span<const std::uint8_t> head,
                                        std::optional<std::uint64_t> size);

// A file's content, read no further than check allows, so that neither a
// huge or endless file (/dev/zero, a pipe, a sparse file) nor a header's
// false claim costs more memory than the claimed picture can need. Throws
// LoadError (CannotOpen) with the system's reason, or what check throws.
std::vector<std::uint8_t> ReadFileBytes(const std::string& path, FileSizeCheck check);

} // namespace orva
