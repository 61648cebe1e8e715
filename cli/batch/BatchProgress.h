#pragma once

#include "cli/report/Notes.h"

#include "cli/batch/StatusLineEnd.h"

#include <chrono>
#include <cstddef>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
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
    // A line a pair's job had to say (a view scaled to match the other), on
    // the error stream as "pair: line"; nothing when quiet.
    void Note(const std::string& pair, const std::string& line);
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

// The notes of one pair's job, told by the run's progress.
class PairNotes final : public Notes {
public:
    PairNotes(BatchProgress& progress, std::string pair)
        : progress_(progress), pair_(std::move(pair))
    {
    }
    void Say(const std::string& line) override { progress_.Note(pair_, line); }

private:
    BatchProgress& progress_;
    std::string pair_;
};

// A duration as a person reads it: "4.2 s", "3 min 05 s", "1 h 02 min".
std::string DurationText(std::chrono::duration<double> duration);

} // namespace orva
