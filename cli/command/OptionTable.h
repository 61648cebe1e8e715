#pragma once

#include "cli/batch/BatchSettings.h"
#include "cli/command/MixCommand.h"
#include "cli/job/ViewFraming.h"
#include "core/align/StereoAlignment.h"
#include "core/mix/MixSettings.h"
#include "core/mix/OutputLayout.h"
#include "formats/PictureFormats.h"
#include "formats/stereo/SideBySide.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace orva {

struct CommandOption;

// What the options of a command line say, before its file names are taken.
struct GivenOptions {
    // The options given, in order.
    std::vector<const CommandOption*> named;
    // Dubois's projection gives photographs their colours with the least
    // rivalry between the eyes; the window's mono default is for its BMPs.
    MixSettings settings{.mode = TMixMode::mmDubois};
    bool swapEyes = false;
    std::optional<StereoLayout> layout;
    bool squeezed = false;
    // Absent: the output name's extension decides.
    std::optional<PictureFileFormat> outputFormat;
    // Absent: an anaglyph, or what the output format holds.
    std::optional<OutputLayout> outputLayout;
    JpegSettings jpeg;
    bool overwrite = false;
    std::string matrixFile;
    bool suggest = false;
    bool calibrationChart = false;
    bool json = false;
    bool align = false;
    bool noAlign = false;
    bool matchColours = false;
    std::optional<Convergence> convergence;
    ViewFraming framing;
    BatchSettings batch;
    bool help = false;
    bool version = false;
};

// The integers an option takes; --help and the parser both show them.
struct IntegerRange {
    int lowest = 0;
    int highest = 0;
};

// One option of the command line: the row that both the parser and --help read.
struct CommandOption {
    std::string_view name;      // "--depth"
    std::string_view shortName; // "-h", or empty
    std::string_view value;     // what --help calls its value ("D"); empty for a switch
    // What --help says of it; a range is added as ", LOW..HIGH", then the default.
    std::string_view help;
    std::string_view byDefault; // the default, as --help shows it; may be empty
    using Switch = void (*)(GivenOptions&);
    struct Integer {
        IntegerRange range;
        void (*set)(GivenOptions&, int);
    };
    using Text = void (*)(GivenOptions&, const std::string& option, const std::string& value);
    // A value that may be left out: it is given as --opt=value, or as the
    // next argument when that is one (isValue), never mistaken for a file.
    struct OptionalText {
        bool (*isValue)(const std::string& argument);
        void (*set)(GivenOptions&, const std::string& option, const std::optional<std::string>&);
    };
    std::variant<Switch, Integer, Text, OptionalText> apply;
    // The words the option takes, when a table elsewhere holds them; --help
    // lists them before its text.
    std::vector<std::string_view> (*words)() = nullptr;
    // What the option says of a job's result, read back from the job: its
    // value as the option would give it ("" for a switch that is on), or
    // nothing when the job holds none. Null only for an option that changes
    // no result: what is written where, which pairs run and how a run talks.
    using Setting = std::optional<std::string> (*)(const MixJob& job);
    Setting setting = nullptr;
    // Why the option cannot be given to this command (words that follow its
    // name: "works with --batch only"), or nothing when it can; null for an
    // option that goes with any. Asked of the command once all is known.
    using Refusal = std::optional<std::string> (*)(const MixCommand& command);
    Refusal refusal = nullptr;
};

// Throws UsageError for the first option given that its row refuses for
// command, naming the option and why.
void CheckOptionsGoTogether(std::span<const CommandOption* const> given, const MixCommand& command);

// A job's settings, from every option that changes a result: its name, and
// its value, empty for a switch; those the job holds none of are left out.
std::vector<std::pair<std::string_view, std::string>> JobSettings(const MixJob& job);

// Every option, in the order --help lists them.
std::span<const CommandOption> CommandOptions();

// The option named name (its long or short form). Throws UsageError, with
// the option probably meant, when there is none.
const CommandOption& FindCommandOption(const std::string& name);

// The integer text gives for option, checked against range. Throws UsageError.
int ParseInteger(const std::string& option, const std::string& text, IntegerRange range);

} // namespace orva
