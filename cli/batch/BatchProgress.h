#pragma once

#include "cli/batch/StatusLineEnd.h"

#include <chrono>
#include <cstddef>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace orva {

enum class PairOutcome { Mixed, Skipped, Failed };

// How a batch run shows its progress.
enum class ProgressStyle {
    Lines,      // one line a pair, for a log or a pipe
    LiveStatus, // one status line, rewritten as pairs end, for standard output on a terminal
    Quiet,      // failures and the summary only
};

// What a batch run tells as its pairs end, from any of its workers: each
// pair's line or the live status (done of total, failed, elapsed, time
// left), failures on the error stream, and the summary with the total time.
// A signal that ends the run ends the live status line first (StatusLineEnd).
class BatchProgress {
public:
    BatchProgress(std::size_t total, ProgressStyle style, std::ostream& out, std::ostream& errors);

    void Report(const std::string& pair, PairOutcome outcome, const std::string& text);
    // Lines a pair's job had to say (a view scaled to match the other), for
    // the error stream; nothing when empty.
    void Note(const std::string& lines);
    // The summary; returns whether any pair failed.
    bool Finish();

private:
    void showStatus();

    std::mutex mutex_;
    std::size_t total_;
    ProgressStyle style_;
    std::ostream& out_;
    std::ostream& errors_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::size_t done_ = 0;
    std::size_t counts_[3]{};
    std::vector<std::string> failed_;
    std::optional<StatusLineEnd> statusLineEnd_;
};

// A duration as a person reads it: "4.2 s", "3 min 05 s", "1 h 02 min".
std::string DurationText(std::chrono::duration<double> duration);

} // namespace orva
