#include "cli/batch/BatchRecord.h"

#include "core/files/SafeFileWriter.h"

#include <fstream>
#include <iomanip>
#include <sstream>

namespace orva {
namespace {

constexpr const char* RecordName = ".orva3d-mix-settings";

} // namespace

std::string SettingsLine(const MixJob& job)
{
    const MixSettings& mix = job.composition;
    std::ostringstream line;
    line << "mode " << static_cast<int>(mix.mode) << " depth " << mix.depth << " updown "
         << mix.upDown << " red " << mix.offsets.red << " green " << mix.offsets.green << " blue "
         << mix.offsets.blue << " gamma " << mix.gamma << " align "
         << (job.alignment ? static_cast<int>(*job.alignment) : -1) << " swap "
         << job.input.swapEyes << " layout "
         << (job.input.layout ? static_cast<int>(*job.input.layout) : -1) << " squeezed "
         << job.input.squeezed << " format " << static_cast<int>(job.output.format) << " quality "
         << job.output.jpeg.quality << " chroma " << job.output.jpeg.subsampled << " output-layout "
         << static_cast<int>(job.output.layout) << " glasses " << static_cast<int>(mix.glasses);
    if (job.matchColours)
        line << " match-colours";
    // Written only when given, so that a record made before the options
    // existed still matches.
    if (const auto& crop = job.framing.crop)
        line << " crop " << std::setprecision(17) << crop->width << ':' << crop->height;
    if (const auto& resize = job.framing.resize)
        line << " resize " << (resize->byHeight ? "x" : "") << resize->pixels;
    if (mix.projection) {
        line << " matrix " << static_cast<int>(mix.projection->values) << std::setprecision(17);
        for (const auto& row : mix.projection->matrix)
            for (const double coefficient : row)
                line << ' ' << coefficient;
    }
    return line.str();
}

BatchRecord::BatchRecord(const std::filesystem::path& outDirectory)
    : path_(outDirectory / RecordName)
{
    std::ifstream file(path_);
    for (std::string line; std::getline(file, line);)
        if (const std::size_t tab = line.find('\t'); tab != std::string::npos)
            settings_[line.substr(0, tab)] = line.substr(tab + 1);
}

bool BatchRecord::Lists(const std::string& result) const
{
    const std::lock_guard lock(mutex_);
    return settings_.contains(result);
}

bool BatchRecord::MadeWith(const std::string& result, const std::string& settings) const
{
    const std::lock_guard lock(mutex_);
    const auto found = settings_.find(result);
    return found != settings_.end() && found->second == settings;
}

void BatchRecord::Record(const std::string& result, const std::string& settings)
{
    const std::lock_guard lock(mutex_);
    settings_[result] = settings;
    std::string text;
    for (const auto& [name, line] : settings_)
        text += name + '\t' + line + '\n';
    SafeFileWriter file(path_.string());
    file.Write(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    file.Commit();
}

} // namespace orva
