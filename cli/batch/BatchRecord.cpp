#include "cli/batch/BatchRecord.h"

#include "cli/command/OptionTable.h"
#include "core/files/SafeFileWriter.h"

#include <fstream>

namespace orva {
namespace {

constexpr const char* RecordName = ".orva3d-mix-settings";

} // namespace

std::string SettingsLine(const MixJob& job)
{
    std::string line;
    for (const auto& [option, value] : JobSettings(job))
        line +=
            (line.empty() ? "" : " ") + std::string(option) + (value.empty() ? "" : " " + value);
    return line;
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
