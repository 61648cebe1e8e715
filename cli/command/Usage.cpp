#include "cli/command/CommandLine.h"
#include "cli/command/OptionTable.h"
#include "core/text/JoinedWords.h"

namespace orva {
namespace {

// Where an option's description starts; a longer name and value put it on
// the next line.
constexpr std::size_t DescriptionColumn = 27;

std::string optionLines(const CommandOption& option)
{
    std::string line = "  ";
    if (!option.shortName.empty())
        line += std::string(option.shortName) + ", ";
    line += option.name;
    if (!option.value.empty())
        line += " " + std::string(option.value);
    std::string help(option.help);
    if (option.words) {
        const std::vector<std::string_view> words = option.words();
        help = JoinedWords(words, "or") + help;
    }
    if (const auto* integer = std::get_if<CommandOption::Integer>(&option.apply))
        help += ", " + std::to_string(integer->range.lowest) + ".." +
                std::to_string(integer->range.highest);
    if (!option.byDefault.empty())
        help += " (default " + std::string(option.byDefault) + ")";
    const std::string indent(DescriptionColumn, ' ');
    line += line.size() + 2 > DescriptionColumn ? "\n" + indent
                                                : std::string(DescriptionColumn - line.size(), ' ');
    for (const char c : help)
        line += c == '\n' ? "\n" + indent : std::string(1, c);
    return line + "\n";
}

} // namespace

std::string MixUsage()
{
    std::string usage =
        "usage: orva3d-mix [options] LEFT RIGHT OUT\n"
        "       orva3d-mix [options] PAIR.mpo OUT\n"
        "       orva3d-mix [options] [--layout LAYOUT] PICTURE OUT\n"
        "       orva3d-mix --suggest [--json] LEFT RIGHT | --suggest [--json] PAIR.mpo\n"
        "       orva3d-mix --batch DIR --out OUTDIR [--force] [options]\n"
        "Mixes a stereo pair into a red/cyan anaglyph: red from LEFT, green and blue from "
        "RIGHT.\n"
        "Reads " +
        FormatsRead() + "; writes " + FormatsWritten() + ".\n\n";
    for (const CommandOption& option : CommandOptions())
        usage += optionLines(option);
    return usage + "Options take their value as --opt=value or --opt value; OUT - is standard "
                   "output.\n";
}

} // namespace orva
