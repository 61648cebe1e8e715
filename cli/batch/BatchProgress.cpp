#include "cli/batch/BatchProgress.h"

#include "cli/report/EscapedText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <unistd.h>

namespace orva {

std::string DurationText(std::chrono::duration<double> duration)
{
    const double seconds = std::max(0.0, duration.count());
    char text[32];
    if (seconds < 60)
        std::snprintf(text, sizeof text, "%.1f s", seconds);
    else if (seconds < 3600)
        std::snprintf(text, sizeof text, "%d min %02d s", static_cast<int>(seconds) / 60,
                      static_cast<int>(seconds) % 60);
    else
        std::snprintf(text, sizeof text, "%d h %02d min", static_cast<int>(seconds) / 3600,
                      static_cast<int>(seconds) / 60 % 60);
    return text;
}

BatchProgress::BatchProgress(std::size_t total, ProgressStyle style, std::ostream& out,
                             std::ostream& errors)
    : total_(total), style_(style), out_(out), errors_(errors)
{
    if (style_ == ProgressStyle::LiveStatus)
        statusLineEnd_.emplace(STDOUT_FILENO, total_);
}

void BatchProgress::Report(const std::string& pair, PairOutcome outcome, const std::string& text)
{
    const std::lock_guard lock(mutex_);
    ++done_;
    ++counts_[static_cast<int>(outcome)];
    if (statusLineEnd_)
        statusLineEnd_->SetDone(done_);
    const std::string line = '[' + std::to_string(done_) + '/' + std::to_string(total_) + "] " +
                             EscapeControlCharacters(pair) + ": " + EscapeControlCharacters(text);
    if (outcome == PairOutcome::Failed) {
        failed_.push_back(EscapeControlCharacters(pair));
        if (style_ == ProgressStyle::LiveStatus)
            out_ << "\r\x1b[K" << std::flush;
        errors_ << line << std::endl;
    } else if (style_ == ProgressStyle::Lines) {
        out_ << line << std::endl;
    }
    if (style_ == ProgressStyle::LiveStatus)
        showStatus();
}

void BatchProgress::Note(const std::string& pair, const std::string& line)
{
    if (style_ == ProgressStyle::Quiet)
        return;
    const std::lock_guard lock(mutex_);
    if (style_ == ProgressStyle::LiveStatus)
        out_ << "\r\x1b[K" << std::flush;
    errors_ << EscapeControlCharacters(pair) << ": " << EscapeControlCharacters(line) << std::endl;
    if (style_ == ProgressStyle::LiveStatus && done_ > 0)
        showStatus();
}

void BatchProgress::showStatus()
{
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start_;
    out_ << "\r\x1b[K" << done_ << '/' << total_ << " pairs, " << counts_[2] << " failed, "
         << DurationText(elapsed);
    if (done_ < total_)
        out_ << ", about " << DurationText(elapsed / double(done_) * double(total_ - done_))
             << " left";
    out_ << std::flush;
}

bool BatchProgress::Finish()
{
    const std::lock_guard lock(mutex_);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start_;
    if (style_ == ProgressStyle::LiveStatus)
        out_ << "\r\x1b[K";
    out_ << total_ << " pair" << (total_ == 1 ? "" : "s") << ": " << counts_[0] << " mixed, "
         << counts_[1] << " skipped, " << counts_[2] << " failed in " << DurationText(elapsed)
         << '\n'
         << std::flush;
    if (failed_.empty())
        return false;
    // In name order, however the workers finished.
    std::sort(failed_.begin(), failed_.end());
    errors_ << "failed: ";
    for (std::size_t i = 0; i < failed_.size(); ++i)
        errors_ << (i ? ", " : "") << failed_[i];
    errors_ << '\n';
    return true;
}

} // namespace orva
