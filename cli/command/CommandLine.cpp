#include "cli/command/CommandLine.h"

#include "cli/command/OptionTable.h"
#include "cli/command/OutputChecks.h"
#include "core/mix/MixMethods.h"
#include "formats/PictureFiles.h"

#include <algorithm>
#include <filesystem>
#include <utility>

namespace orva {
namespace {

void applyOption(GivenOptions& given, const CommandOption& option, const std::string& name,
                 const std::string& value)
{
    if (const auto* integer = std::get_if<CommandOption::Integer>(&option.apply))
        integer->set(given, ParseInteger(name, value, integer->range));
    else
        std::get<CommandOption::Text>(option.apply)(given, name, value);
}

void checkBatch(const GivenOptions& given, const std::vector<std::string>& files)
{
    if (!files.empty())
        throw UsageError("--batch takes no file names besides its directory");
    if (given.batch.outDirectory.empty())
        throw UsageError("--batch needs --out OUTDIR");
    if (given.suggest)
        throw UsageError("--suggest takes one pair, not --batch");
}

void checkFileNames(const std::vector<std::string>& files)
{
    if (std::ranges::any_of(files, &std::string::empty))
        throw UsageError("a file name is empty");
}

// Takes the file that holds both views off the front of files: an MPO file,
// a JPS file, a picture whose name ends in a layout word (x.left-right.jpg),
// or any picture with --layout; count is how many names the command line has
// when the first one is such a file.
bool takeOneFilePair(StereoInput& input, std::vector<std::string>& files, std::size_t count)
{
    if (files.size() != count)
        return false;
    const PictureFormat* container = StereoContainerOf(files[0]);
    const StereoLayoutWord* named =
        LayoutWordEnding(std::filesystem::path(files[0]).stem().native());
    if (!input.layout && !container && named) {
        input.layout = named->layout;
        input.squeezed = input.squeezed || named->squeezed;
    }
    if (!input.layout && !container)
        return false;
    if (input.layout && container && container->openViews)
        throw UsageError("--layout takes one picture that holds both views: PICTURE OUT");
    if (!input.layout && container)
        input.layout = container->viewsLayout;
    input.leftPath = files[0];
    files.erase(files.begin());
    return true;
}

StereoInput takeInput(const GivenOptions& given, std::vector<std::string>& files)
{
    StereoInput input{
        .layout = given.layout, .squeezed = given.squeezed, .swapEyes = given.swapEyes};
    const std::size_t names = given.suggest ? 1 : 2;
    if (!takeOneFilePair(input, files, names)) {
        if (given.layout)
            throw UsageError("--layout takes one picture that holds both views: PICTURE OUT");
        if (files.size() != names + 1)
            throw UsageError(
                given.suggest
                    ? "--suggest expects LEFT RIGHT, PAIR.mpo or --layout L PICTURE"
                    : "expected LEFT RIGHT OUT, PAIR.mpo OUT or --layout L PICTURE OUT, got " +
                          std::to_string(files.size()) + " file name" +
                          (files.size() == 1 ? "" : "s"));
        input.leftPath = files[0];
        input.rightPath = files[1];
        files.erase(files.begin(), files.begin() + 2);
    }
    if (input.squeezed && !input.layout)
        throw UsageError("--squeezed is for one picture that holds both views (--layout)");
    return input;
}

// The format that alone writes layout, when it is such a layout (a wiggle's GIF).
std::optional<PictureFileFormat> ownFormatOf(std::optional<OutputLayout> layout)
{
    if (!layout || !OutputLayoutOf(*layout).ownFormat)
        return std::nullopt;
    return std::ranges::find(PictureFormats(), layout, &PictureFormat::onlyLayout)->format;
}

// The layout a result of the format gets: the one its format holds, else the
// one asked for, else an anaglyph.
OutputLayout outputLayoutFor(const GivenOptions& given, PictureFileFormat format)
{
    const PictureFormat& row = FormatOf(format);
    const OutputLayout layout =
        row.onlyLayout ? *row.onlyLayout : given.outputLayout.value_or(OutputLayout::Anaglyph);
    if (given.settings.ghost && layout != OutputLayout::Anaglyph)
        throw UsageError("--ghost cancels the ghosts of an anaglyph: it goes with no other "
                         "--output-layout, and with no --output-format that holds the views apart");
    if (row.onlyLayout) {
        if (given.outputLayout.value_or(*row.onlyLayout) != *row.onlyLayout)
            throw UsageError(std::string(row.holdsViews) + ": --output-format " +
                             std::string(row.names[0]) + " takes no --output-layout but " +
                             std::string(OutputLayoutOf(*row.onlyLayout).word));
        return *row.onlyLayout;
    }
    if (const std::optional<PictureFileFormat> own = ownFormatOf(given.outputLayout)) {
        const PictureFormat& holder = FormatOf(*own);
        throw UsageError("--output-layout " + std::string(OutputLayoutOf(layout).word) +
                         " is written by --output-format " + std::string(holder.names[0]) +
                         " only: give it, or name OUT " + std::string(holder.extensions[0]));
    }
    return layout;
}

void checkGlasses(const MixSettings& settings)
{
    const MixMethod& method = MixMethodOf(settings.mode);
    if (!IsMadeFor(method, settings.glasses))
        throw UsageError("--mode " + std::string(method.names[0]) + " is for --glasses " +
                         GlassesMadeFor(method) + " only, not " +
                         std::string(GlassesFiltersOf(settings.glasses).name));
}

// The chart is read off colour by colour, which JPEG's coarser colour would blur.
MixCommand chartCommand(const GivenOptions& given, MixCommand command,
                        const std::vector<std::string>& files)
{
    if (files.size() != 1)
        throw UsageError("--calibration-chart takes one file name, OUT");
    if (given.suggest || given.align || given.settings.ghost || given.framing.crop ||
        given.framing.resize)
        throw UsageError("--calibration-chart takes only --glasses and --output-format");
    command.kind = CommandKind::CalibrationChart;
    JobOutput& output = command.job.output;
    output.path = files[0];
    output.format = given.outputFormat ? *given.outputFormat : OutputFormatNamedBy(output.path);
    if (!FormatOf(output.format).lossless)
        throw UsageError("a calibration chart must keep its colours exactly: write it as " +
                         LosslessEndings());
    return command;
}

MixCommand commandFor(const GivenOptions& given, std::vector<std::string> files)
{
    if (given.align && given.noAlign)
        throw UsageError("--align and --no-align contradict each other");
    if (given.suggest && (given.framing.crop || given.framing.resize))
        throw UsageError("--crop and --resize go with a mix, not with --suggest");
    checkGlasses(given.settings);
    if (given.settings.ghost && given.settings.projection &&
        given.settings.projection->values == MatrixValues::Encoded)
        throw UsageError("--ghost cancels ghosts in linear light: it takes no --matrix of "
                         "encoded values");
    if (given.settings.ghost && !given.settings.projection &&
        MixMethodOf(given.settings.mode).kernel == MixKernel::Curves)
        throw UsageError("--mode faithful cancels its ghosts by its own curves: it takes no "
                         "--ghost");
    MixCommand command;
    MixJob& job = command.job;
    job.composition = given.settings;
    job.framing = given.framing;
    if (given.align)
        job.alignment = given.convergence.value_or(Convergence::Far);
    job.matchColours = given.matchColours;
    job.output.jpeg = given.jpeg;
    job.output.overwrite = given.overwrite;
    job.matrixFile = given.matrixFile;
    command.batch = given.batch;
    if (given.noAlign)
        command.batch.oneFileAlignment.reset();
    else
        command.batch.oneFileAlignment = given.convergence.value_or(Convergence::Far);
    if (!given.batch.directory.empty()) {
        checkBatch(given, files);
        command.kind = CommandKind::Batch;
        job.input = {
            .layout = given.layout, .squeezed = given.squeezed, .swapEyes = given.swapEyes};
        // A folder of camera pictures wants results of camera size, not BMPs;
        // a wiggle is a GIF.
        job.output.format = given.outputFormat.value_or(
            ownFormatOf(given.outputLayout).value_or(PictureFileFormat::Jpeg));
        job.output.layout = outputLayoutFor(given, job.output.format);
        return command;
    }
    checkFileNames(files);
    if (given.calibrationChart)
        return chartCommand(given, std::move(command), files);
    job.input = takeInput(given, files);
    if (given.suggest) {
        command.kind = CommandKind::Suggest;
        command.json = given.json;
        job.alignment = given.convergence.value_or(Convergence::Far);
        return command;
    }
    // A camera's stereo file holds views that its lenses leave far apart
    // and often a little askew: aligned, its background lies on the screen.
    if (!job.alignment && !given.noAlign && job.input.rightPath.empty()) {
        job.alignment = given.convergence.value_or(Convergence::Far);
        job.alignsByDefault = true;
    }
    job.output.path = files[0];
    job.output.format =
        given.outputFormat ? *given.outputFormat : OutputFormatNamedBy(job.output.path);
    job.output.layout = outputLayoutFor(given, job.output.format);
    return command;
}

} // namespace

MixCommand ParseCommandLine(const std::vector<std::string>& arguments)
{
    GivenOptions given;
    std::vector<std::string> files;
    bool onlyFiles = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (onlyFiles || argument == "-" || !argument.starts_with("-")) {
            files.push_back(argument);
            continue;
        }
        if (argument == "--") {
            onlyFiles = true;
            continue;
        }
        const std::size_t equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        const CommandOption& option = FindCommandOption(name);
        given.named.push_back(&option);
        if (const auto* set = std::get_if<CommandOption::Switch>(&option.apply)) {
            if (equals != std::string::npos)
                throw UsageError(name + " takes no value");
            (*set)(given);
        } else if (const auto* maybe = std::get_if<CommandOption::OptionalText>(&option.apply)) {
            std::optional<std::string> value;
            if (equals != std::string::npos)
                value = argument.substr(equals + 1);
            else if (i + 1 < arguments.size() && maybe->isValue(arguments[i + 1]))
                value = arguments[++i];
            maybe->set(given, name, value);
        } else if (equals != std::string::npos) {
            applyOption(given, option, name, argument.substr(equals + 1));
        } else if (i + 1 < arguments.size()) {
            applyOption(given, option, name, arguments[++i]);
        } else {
            throw UsageError(name + " needs a value");
        }
    }
    if (given.help || given.version) {
        MixCommand command;
        command.kind = given.help ? CommandKind::Help : CommandKind::Version;
        return command;
    }
    const MixCommand command = commandFor(given, std::move(files));
    CheckOptionsGoTogether(given.named, command);
    return command;
}

} // namespace orva
