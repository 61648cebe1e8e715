#pragma once

#include "MixMode.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace orva {

struct MixOptions {
    TMixMode mode = TMixMode::mmMono;
    int depth = 0;
    int upDown = 0;
    ChannelOffsets offsets;
    int gamma = 0;
    std::string leftPath;
    std::string rightPath;
    std::string outputPath;
    // Already applied to leftPath and rightPath.
    bool swapEyes = false;
    bool showHelp = false;
    bool showVersion = false;
};

// A command line that cannot be run; the message says why.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses the arguments after the program name. Throws UsageError.
MixOptions ParseMixOptions(const std::vector<std::string>& arguments);

std::string MixUsage();

} // namespace orva
