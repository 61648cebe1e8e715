#pragma once

#include "cli/job/MixJob.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <string>

namespace orva {

// What a job's result is made with besides its pictures, as one line of
// its options ("--mode dubois --glasses red-cyan --depth 0 ..."): two jobs
// with the same pictures and the same line make the same result.
std::string SettingsLine(const MixJob& job);

// The settings each result of an output folder was made with, kept in a
// small text file there (".orva3d-mix-settings", one "result<TAB>settings"
// line each), so that a run with other settings redoes the results that
// its pictures alone would call up to date. Safe to use from many workers.
class BatchRecord {
public:
    explicit BatchRecord(const std::filesystem::path& outDirectory);

    // Whether result was recorded as made by a run, whatever its settings.
    bool Lists(const std::string& result) const;
    // Whether result was recorded as made with settings.
    bool MadeWith(const std::string& result, const std::string& settings) const;
    // Records result as made with settings, writing the file anew. Throws
    // FileError when it cannot be written.
    void Record(const std::string& result, const std::string& settings);

private:
    std::filesystem::path path_;
    mutable std::mutex mutex_;
    std::map<std::string, std::string> settings_;
};

} // namespace orva
