#pragma once

#include "cli/command/MixCommand.h"
#include "cli/command/UsageError.h"

#include <string>
#include <vector>

namespace orva {

// Parses the arguments after the program name. Throws UsageError.
MixCommand ParseCommandLine(const std::vector<std::string>& arguments);

std::string MixUsage();

} // namespace orva
