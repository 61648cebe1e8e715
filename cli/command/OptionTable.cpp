#include "cli/command/OptionTable.h"

#include "cli/command/ClosestWord.h"
#include "cli/command/UsageError.h"
#include "core/mix/MixMethods.h"
#include "core/mix/projection/MatrixFile.h"
#include "core/text/JoinedWords.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <iomanip>
#include <optional>
#include <sstream>
#include <string_view>
#include <vector>

namespace orva {
namespace {

// One of the words an option takes; an alias is accepted but not listed.
template <typename Value> struct Choice {
    std::string_view word;
    Value value;
    bool alias = false;
};

template <typename Value>
Value choose(const std::string& option, const std::string& text,
             const std::vector<Choice<Value>>& choices)
{
    std::vector<std::string_view> words, listed;
    for (const Choice<Value>& choice : choices) {
        if (choice.word == text)
            return choice.value;
        words.push_back(choice.word);
        if (!choice.alias)
            listed.push_back(choice.word);
    }
    std::string message = option + " is " + JoinedWords(listed, "or") + ", not \"" + text + "\"";
    if (const auto meant = ClosestWord(text, words))
        message += "; did you mean " + *meant + "?";
    throw UsageError(message);
}

TMixMode chooseMethod(const std::string& option, const std::string& text)
{
    std::vector<Choice<TMixMode>> choices;
    for (const MixMethod& method : MixMethods())
        for (const std::string_view name : method.names)
            if (!name.empty())
                choices.push_back({name, method.mode, name != method.names[0]});
    return choose(option, text, choices);
}

Glasses chooseGlasses(const std::string& option, const std::string& text)
{
    std::vector<Choice<Glasses>> choices;
    for (const GlassesFilters& filters : AllGlasses())
        choices.push_back({filters.name, filters.glasses});
    return choose(option, text, choices);
}

PictureFileFormat chooseFormat(const std::string& option, const std::string& text)
{
    std::vector<Choice<PictureFileFormat>> choices;
    for (const PictureFormat& format : PictureFormats())
        for (const std::string_view name : format.names)
            if (!name.empty() && format.Written())
                choices.push_back({name, format.format, name != format.names[0]});
    return choose(option, text, choices);
}

std::vector<std::string_view> formatNames()
{
    std::vector<std::string_view> names;
    for (const PictureFormat& format : PictureFormats())
        if (format.Written())
            names.push_back(format.names[0]);
    return names;
}

OutputLayout chooseOutputLayout(const std::string& option, const std::string& text)
{
    std::vector<Choice<OutputLayout>> choices;
    for (const OutputLayoutRow& row : OutputLayouts())
        choices.push_back({row.word, row.layout});
    return choose(option, text, choices);
}

// Each layout on a line of its own, with what it is.
std::string_view outputLayoutHelp()
{
    static const std::string help = [] {
        std::string text = "how OUT holds the views:";
        for (const OutputLayoutRow& row : OutputLayouts())
            text += "\n" + std::string(row.word) + ": " + std::string(row.help);
        return text;
    }();
    return help;
}

void chooseStereoLayout(GivenOptions& given, const std::string& option, const std::string& text)
{
    std::vector<Choice<const StereoLayoutWord*>> choices;
    for (const StereoLayoutWord& word : StereoLayoutWords())
        choices.push_back({word.word, &word, !word.listed});
    const StereoLayoutWord* chosen = choose(option, text, choices);
    given.layout = chosen->layout;
    given.squeezed = given.squeezed || chosen->squeezed;
}

BatchShare parseShare(const std::string& option, const std::string& text)
{
    const std::size_t slash = text.find('/');
    if (slash == std::string::npos)
        throw UsageError(option + " takes K/N, the K-th of N shares, not \"" + text + "\"");
    const int count = ParseInteger(option + " N", text.substr(slash + 1), {1, 1'000'000});
    return {ParseInteger(option + " K", text.substr(0, slash), {1, count}), count};
}

std::string directoryName(const std::string& option, const std::string& text)
{
    if (text.empty())
        throw UsageError(option + " needs a directory name");
    return text;
}

// "LEFT,RIGHT": two numbers of percent and the comma between them, or what
// was surely meant as such (signs and all), so that its error says what is wrong.
bool isGhostLeaks(const std::string& argument)
{
    return argument.find(',') != std::string::npos &&
           argument.find_first_not_of("0123456789.,+-") == std::string::npos;
}

// The number that is the whole of text, if it is one.
std::optional<double> wholeNumber(std::string_view text)
{
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return number;
}

double parsePercent(const std::string& option, std::string_view text)
{
    const double percent = wholeNumber(text).value_or(-1);
    if (!(percent >= 0) || percent > 100 * MostGhostLeak)
        throw UsageError(option + " takes each eye's ghost as 0 to 50 (percent), not \"" +
                         std::string(text) + "\"");
    return percent / 100;
}

GhostCancelling ghostCancelling(const std::string& option, const std::optional<std::string>& text)
{
    if (!text)
        return {};
    const std::size_t comma = text->find(',');
    if (comma == std::string::npos)
        throw UsageError(option + " takes LEFT,RIGHT, each eye's ghost in percent, not \"" + *text +
                         "\"");
    const std::string_view both = *text;
    return {GhostLeaks{parsePercent(option, both.substr(0, comma)),
                       parsePercent(option, both.substr(comma + 1))}};
}

// "W:H", two positive numbers.
AspectRatio parseRatio(const std::string& option, const std::string& text)
{
    const std::size_t colon = text.find(':');
    const auto positive = [](std::string_view part) {
        const double number = wholeNumber(part).value_or(0);
        return number > 0 && number < 1e6 ? number : 0.0;
    };
    if (colon != std::string::npos) {
        const std::string_view both = text;
        const AspectRatio ratio{positive(both.substr(0, colon)), positive(both.substr(colon + 1))};
        if (ratio.width > 0 && ratio.height > 0)
            return ratio;
    }
    throw UsageError(option + " takes W:H, two positive numbers such as 16:9 or 2.39:1, not \"" +
                     text + "\"");
}

// "N" for a width, "xN" for a height.
ViewResize parseResize(const std::string& option, const std::string& text)
{
    const bool byHeight = text.starts_with('x');
    return {byHeight, ParseInteger(option + (byHeight ? " xN" : " N"),
                                   byHeight ? text.substr(1) : text, {1, 65535})};
}

const std::vector<Choice<Convergence>>& convergenceChoices()
{
    static const std::vector<Choice<Convergence>> choices{
        {"far", Convergence::Far}, {"near", Convergence::Near}, {"none", Convergence::None}};
    return choices;
}

std::string_view ConvergenceWord(Convergence convergence)
{
    return std::ranges::find(convergenceChoices(), convergence, &Choice<Convergence>::value)->word;
}

// How the settings of a job read back as the values of its options: numbers
// in full, so that two settings read alike only when they are alike.
using S = std::optional<std::string>;

S switchText(bool on)
{
    return on ? S("") : std::nullopt;
}

std::string numberText(double number)
{
    std::ostringstream text;
    text << std::setprecision(17) << number;
    return text.str();
}

std::string matrixText(const GivenProjection& projection)
{
    std::string text = projection.values == MatrixValues::Encoded ? "encoded" : "linear";
    for (const auto& row : projection.matrix)
        for (const double coefficient : row)
            text += ' ' + numberText(coefficient);
    return text;
}

std::string ghostText(const GhostCancelling& ghost)
{
    if (!ghost.leaks)
        return "";
    return numberText(100 * ghost.leaks->left) + ',' + numberText(100 * ghost.leaks->right);
}

std::string ratioText(const AspectRatio& ratio)
{
    return numberText(ratio.width) + ':' + numberText(ratio.height);
}

// The refusals of the options that go with some commands only.
using R = std::optional<std::string>;

R batchOnly(const MixCommand& command)
{
    return command.kind == CommandKind::Batch ? R() : R("works with --batch only");
}

// Whether the job aligns: asked to, or by default, for a file holding both
// views, or for a batch's pairs held in one file.
R alignedOnly(const MixCommand& command)
{
    const bool aligns = command.kind == CommandKind::Suggest || command.job.alignment ||
                        (command.kind == CommandKind::Batch && command.batch.oneFileAlignment);
    return aligns ? R() : R("goes with --align, --suggest or a file holding both views");
}

// "colour, mono or half": the methods the channel offsets change.
R offsetsCount(const MixCommand& command)
{
    const MixSettings& settings = command.job.composition;
    std::vector<std::string_view> using_;
    for (const MixMethod& method : MixMethods())
        if (method.usesOffsets)
            using_.push_back(method.names[0]);
    if (!settings.projection && MixMethodOf(settings.mode).usesOffsets)
        return std::nullopt;
    return "changes the " + JoinedWords(using_, "or") + " methods only, not " +
           (settings.projection ? std::string("--matrix")
                                : "--mode " + std::string(MixMethodOf(settings.mode).names[0])) +
           ": give one of them with --mode";
}

// The JPEG settings are their writers' own.
R jpegOnly(const MixCommand& command)
{
    const PictureFormat& format = FormatOf(command.job.output.format);
    if (format.CompressesAsJpeg())
        return std::nullopt;
    return "sets how " + FormatsCompressedAsJpeg() + " results are compressed, not a " +
           NameOf(format) + " result";
}

using O = GivenOptions;
using Integer = CommandOption::Integer;
using Text = CommandOption::Text;
using Switch = CommandOption::Switch;

const std::array Options{
    CommandOption{.name = "--mode",
                  .value = "MODE",
                  .byDefault = "dubois",
                  .apply =
                      Text{[](O& o, auto& n, auto& v) { o.settings.mode = chooseMethod(n, v); }},
                  .words = MixMethodNames,
                  .setting = [](const MixJob& j) -> S {
                      return std::string(MixMethodOf(j.composition.mode).names[0]);
                  },
                  .refusal =
                      [](const MixCommand& c) {
                          return c.job.composition.projection
                                     ? R("and --matrix both say how to mix: give one of them")
                                     : R();
                      }},
    CommandOption{
        .name = "--glasses",
        .value = "GLASSES",
        .help = ", the left eye's filter first",
        .byDefault = "red-cyan",
        .apply = Text{[](O& o, auto& n, auto& v) { o.settings.glasses = chooseGlasses(n, v); }},
        .words = GlassesNames,
        .setting = [](const MixJob& j) -> S {
            return std::string(GlassesFiltersOf(j.composition.glasses).name);
        }},
    CommandOption{.name = "--matrix",
                  .value = "FILE",
                  .help = "mix by the projection matrix in FILE, not by MODE",
                  .apply = Text{[](O& o, auto&, auto& v) {
                      o.settings.projection = ReadMatrixFile(v);
                      o.matrixFile = v;
                  }},
                  .setting = [](const MixJob& j) -> S {
                      return j.composition.projection ? S(matrixText(*j.composition.projection))
                                                      : std::nullopt;
                  }},
    CommandOption{
        .name = "--ghost",
        .value = "[LEFT,RIGHT]",
        .help = "cancel the ghosts the glasses let through: each eye's leak of the other's\n"
                "picture in percent, or the glasses' own when left out",
        .apply = CommandOption::OptionalText{isGhostLeaks,
                                             [](O& o, auto& n, auto& v) {
                                                 o.settings.ghost = ghostCancelling(n, v);
                                             }},
        .setting = [](const MixJob& j) -> S {
            return j.composition.ghost ? S(ghostText(*j.composition.ghost)) : std::nullopt;
        }},
    CommandOption{.name = "--swap",
                  .help = "exchange the eyes: LEFT is the right-eye picture",
                  .apply = Switch{[](O& o) { o.swapEyes = true; }},
                  .setting = [](const MixJob& j) { return switchText(j.input.swapEyes); }},
    CommandOption{.name = "--layout",
                  .value = "LAYOUT",
                  .help = "PICTURE holds both views: sbs, cross or over-under, or\n"
                          "a word that names end in (left-right, half-sbs ...);\n"
                          "without it, PICTURE's name says, as x.left-right.jpg\n"
                          "does, or its being a .jps file (cross)",
                  .apply = Text{chooseStereoLayout},
                  .setting = [](const MixJob& j) -> S {
                      return j.input.layout ? S(LayoutName(*j.input.layout)) : std::nullopt;
                  }},
    CommandOption{.name = "--squeezed",
                  .help = "the views are stored at half width (over-under: height)",
                  .apply = Switch{[](O& o) { o.squeezed = true; }},
                  .setting = [](const MixJob& j) { return switchText(j.input.squeezed); }},
    CommandOption{
        .name = "--depth",
        .value = "D",
        .help = "horizontal depth shift",
        .byDefault = "0",
        .apply = Integer{{-999, 999}, [](O& o, int v) { o.settings.depth = v; }},
        .setting = [](const MixJob& j) -> S { return std::to_string(j.composition.depth); }},
    CommandOption{
        .name = "--updown",
        .value = "U",
        .help = "vertical alignment shift",
        .byDefault = "0",
        .apply = Integer{{-999, 999}, [](O& o, int v) { o.settings.upDown = v; }},
        .setting = [](const MixJob& j) -> S { return std::to_string(j.composition.upDown); }},
    CommandOption{
        .name = "--red",
        .value = "R",
        .help = "red channel offset",
        .byDefault = "0",
        .apply = Integer{{-128, 128}, [](O& o, int v) { o.settings.offsets.red = v; }},
        .setting = [](const MixJob& j) -> S { return std::to_string(j.composition.offsets.red); },
        .refusal = offsetsCount},
    CommandOption{
        .name = "--green",
        .value = "G",
        .help = "green channel offset",
        .byDefault = "0",
        .apply = Integer{{-64, 64}, [](O& o, int v) { o.settings.offsets.green = v; }},
        .setting = [](const MixJob& j) -> S { return std::to_string(j.composition.offsets.green); },
        .refusal = offsetsCount},
    CommandOption{
        .name = "--blue",
        .value = "B",
        .help = "blue channel offset",
        .byDefault = "0",
        .apply = Integer{{-64, 64}, [](O& o, int v) { o.settings.offsets.blue = v; }},
        .setting = [](const MixJob& j) -> S { return std::to_string(j.composition.offsets.blue); },
        .refusal = offsetsCount},
    CommandOption{
        .name = "--gamma",
        .value = "P",
        .help = "tone curve, positive darkens",
        .byDefault = "0",
        .apply = Integer{{-64, 64}, [](O& o, int v) { o.settings.gamma = v; }},
        .setting = [](const MixJob& j) -> S { return std::to_string(j.composition.gamma); }},
    CommandOption{.name = "--output-format",
                  .value = "FORMAT",
                  .help = "; by default the one\nOUT's extension names, jpeg for --batch\n"
                          "(gif for a wiggle)",
                  .apply =
                      Text{[](O& o, auto& n, auto& v) { o.outputFormat = chooseFormat(n, v); }},
                  .words = formatNames,
                  .setting = [](const MixJob& j) -> S {
                      return std::string(FormatOf(j.output.format).names[0]);
                  }},
    CommandOption{
        .name = "--output-layout",
        .value = "LAYOUT",
        .help = outputLayoutHelp(),
        .apply = Text{[](O& o, auto& n, auto& v) { o.outputLayout = chooseOutputLayout(n, v); }},
        .setting = [](const MixJob& j) -> S {
            return std::string(OutputLayoutOf(j.output.layout).word);
        }},
    CommandOption{.name = "--overwrite",
                  .help = "replace OUT (or, with --batch, a result) even when it is\n"
                          "a file that orva3d-mix did not make",
                  .apply = Switch{[](O& o) { o.overwrite = true; }}},
    CommandOption{.name = "--crop",
                  .value = "W:H",
                  .help = "cut both views to the aspect ratio W:H (16:9, 4:3, 1:1 ...),\n"
                          "the largest centred part of what both show (after --align)",
                  .apply = Text{[](O& o, auto& n, auto& v) { o.framing.crop = parseRatio(n, v); }},
                  .setting = [](const MixJob& j) -> S {
                      return j.framing.crop ? S(ratioText(*j.framing.crop)) : std::nullopt;
                  }},
    CommandOption{.name = "--resize",
                  .value = "N|xN",
                  .help = "reduce both views to N pixels across, or xN down (after\n"
                          "--crop), by area averaging; smaller views stay as they are",
                  .apply =
                      Text{[](O& o, auto& n, auto& v) { o.framing.resize = parseResize(n, v); }},
                  .setting = [](const MixJob& j) -> S {
                      return j.framing.resize ? S((j.framing.resize->byHeight ? "x" : "") +
                                                  std::to_string(j.framing.resize->pixels))
                                              : std::nullopt;
                  }},
    CommandOption{
        .name = "--quality",
        .value = "Q",
        .help = "JPEG quality",
        .byDefault = "92",
        .apply = Integer{{1, 100}, [](O& o, int v) { o.jpeg.quality = v; }},
        .setting = [](const MixJob& j) -> S { return std::to_string(j.output.jpeg.quality); },
        .refusal = jpegOnly},
    CommandOption{
        .name = "--chroma",
        .value = "444|420",
        .help = "JPEG colour resolution: full (default) or halved",
        .apply = Text{[](O& o, auto& n, auto& v) {
            o.jpeg.subsampled = choose<bool>(n, v, {{"444", false}, {"420", true}});
        }},
        .setting = [](const MixJob& j) -> S { return j.output.jpeg.subsampled ? "420" : "444"; },
        .refusal = jpegOnly},
    CommandOption{.name = "--align",
                  .help = "correct vertical offset, roll, scale and keystone first",
                  .apply = Switch{[](O& o) { o.align = true; }},
                  .setting = [](const MixJob& j) { return switchText(j.alignment.has_value()); }},
    CommandOption{.name = "--no-align",
                  .help = "mix a file holding both views (MPO, JPS, --layout) as it\n"
                          "is: such files are aligned without --align",
                  .apply = Switch{[](O& o) { o.noAlign = true; }}},
    CommandOption{.name = "--match-colours",
                  .help = "bring the right view's colours to the left view's,\n"
                          "fitted around the details matched between them",
                  .apply = Switch{[](O& o) { o.matchColours = true; }},
                  .setting = [](const MixJob& j) { return switchText(j.matchColours); }},
    CommandOption{.name = "--converge",
                  .value = "far|near|none",
                  .help = "with --align or --suggest: what lies on the screen\n(default far)",
                  .apply = Text{[](O& o, auto& n, auto& v) {
                      o.convergence = choose(n, v, convergenceChoices());
                  }},
                  .setting = [](const MixJob& j) -> S {
                      return j.alignment ? S(std::string(ConvergenceWord(*j.alignment)))
                                         : std::nullopt;
                  },
                  .refusal = alignedOnly},
    CommandOption{.name = "--calibration-chart",
                  .help = "draw OUT, a chart for reading each eye's --ghost through\n"
                          "the --glasses: OUT is the only file name",
                  .apply = Switch{[](O& o) { o.calibrationChart = true; }}},
    CommandOption{.name = "--suggest",
                  .help = "report the alignment and the --depth and --updown\n"
                          "that line up the background",
                  .apply = Switch{[](O& o) { o.suggest = true; }}},
    CommandOption{.name = "--json",
                  .help = "with --suggest: print the report as one JSON object",
                  .apply = Switch{[](O& o) { o.json = true; }},
                  .refusal =
                      [](const MixCommand& c) {
                          return c.kind == CommandKind::Suggest ? R() : R("goes with --suggest");
                      }},
    CommandOption{
        .name = "--batch",
        .value = "DIR",
        .help = "mix the pairs in DIR: x_l/x_r, x-left/x-right, xL/xR,\n"
                "*.mpo, *.jps, pictures named x_sbs, x.left-right ...,\n"
                "and left/x with right/x (by name or number)",
        .apply = Text{[](O& o, auto& n, auto& v) { o.batch.directory = directoryName(n, v); }}},
    CommandOption{
        .name = "--out",
        .value = "OUTDIR",
        .help = "where --batch writes its results (JPEG unless\n--output-format says otherwise)",
        .apply = Text{[](O& o, auto& n, auto& v) { o.batch.outDirectory = directoryName(n, v); }},
        .refusal = batchOnly},
    CommandOption{.name = "--force",
                  .help = "with --batch, also redo results newer than their inputs",
                  .apply = Switch{[](O& o) { o.batch.force = true; }},
                  .refusal = batchOnly},
    CommandOption{.name = "--shard",
                  .value = "K/N",
                  .help = "with --batch, mix only the K-th of N shares of the pairs",
                  .apply = Text{[](O& o, auto& n, auto& v) { o.batch.share = parseShare(n, v); }},
                  .refusal = batchOnly},
    CommandOption{.name = "--quiet",
                  .help = "with --batch, show only failures and the summary",
                  .apply = Switch{[](O& o) { o.batch.quiet = true; }},
                  .refusal = batchOnly},
    CommandOption{.name = "--jobs",
                  .value = "N",
                  .help = "with --batch, mix at most N pairs at once",
                  .byDefault = "one per\nprocessor core, as memory allows",
                  .apply = Integer{{1, 256}, [](O& o, int v) { o.batch.jobs = v; }},
                  .refusal = batchOnly},
    CommandOption{.name = "--help",
                  .shortName = "-h",
                  .help = "show this help",
                  .apply = Switch{[](O& o) { o.help = true; }}},
    CommandOption{.name = "--version", .help = "show the version", .apply = Switch{[](O& o) {
                                                                       o.version = true;
                                                                   }}},
};

} // namespace

std::vector<std::pair<std::string_view, std::string>> JobSettings(const MixJob& job)
{
    std::vector<std::pair<std::string_view, std::string>> settings;
    for (const CommandOption& option : Options)
        if (option.setting)
            if (const std::optional<std::string> value = option.setting(job))
                settings.emplace_back(option.name, *value);
    return settings;
}

void CheckOptionsGoTogether(std::span<const CommandOption* const> given, const MixCommand& command)
{
    for (const CommandOption* option : given)
        if (option->refusal)
            if (const std::optional<std::string> reason = option->refusal(command))
                throw UsageError(std::string(option->name) + " " + *reason);
}

std::span<const CommandOption> CommandOptions()
{
    return Options;
}

const CommandOption& FindCommandOption(const std::string& name)
{
    const auto found = std::ranges::find_if(Options, [&](const CommandOption& option) {
        return option.name == name || (!option.shortName.empty() && option.shortName == name);
    });
    if (found != Options.end())
        return *found;
    std::vector<std::string_view> names;
    for (const CommandOption& option : Options)
        names.push_back(option.name);
    const auto meant = ClosestWord(name, names);
    throw UsageError("unknown option " + name + (meant ? "; did you mean " + *meant + "?" : ""));
}

int ParseInteger(const std::string& option, const std::string& text, IntegerRange range)
{
    int value = 0;
    const char* end = text.data() + text.size();
    const char* start = text.data() + (text.starts_with('+') ? 1 : 0);
    const auto [stop, error] = std::from_chars(start, end, value);
    if (text.empty() || error != std::errc() || stop != end)
        throw UsageError(option + " takes an integer, not \"" + text + "\"");
    if (value < range.lowest || value > range.highest)
        throw UsageError(option + " must lie in " + std::to_string(range.lowest) + ".." +
                         std::to_string(range.highest));
    return value;
}

} // namespace orva
