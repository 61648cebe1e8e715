#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orva {

// The whole content of a file; throws LoadError (CannotOpen) with the system's reason.
std::vector<std::uint8_t> ReadFileBytes(const std::string& path);

} // namespace orva
