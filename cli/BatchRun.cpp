#include "cli/BatchRun.h"

#include "cli/AlignmentReport.h"
#include "cli/BatchPairs.h"
#include "cli/MixJob.h"
#include "core/files/FileError.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

namespace orva {
namespace {

namespace fs = std::filesystem;

enum class Outcome { Mixed, Skipped, Failed };

bool isUpToDate(const BatchPair& pair, const fs::path& output)
{
    std::error_code outputError, leftError, rightError;
    const auto written = fs::last_write_time(output, outputError);
    const auto left = fs::last_write_time(pair.left, leftError);
    const auto right = fs::last_write_time(pair.right, rightError);
    return !outputError && !leftError && !rightError && written > left && written > right;
}

} // namespace

int RunBatch(const MixOptions& options, std::ostream& out)
{
    std::vector<BatchPair> pairs;
    try {
        pairs = FindBatchPairs(options.batchDirectory);
        fs::create_directories(options.outDirectory);
    } catch (const fs::filesystem_error& error) {
        throw FileError(error.path1().string(), error.code().message());
    }
    if (pairs.empty())
        throw FileError(options.batchDirectory, "no stereo pairs found");
    const std::string extension =
        ExtensionOf(options.outputFormat.value_or(PictureFileFormat::Bmp));

    std::mutex printing;
    std::atomic<std::size_t> next{0};
    std::size_t done = 0;
    std::array<int, 3> counts{};
    const auto report = [&](const BatchPair& pair, Outcome outcome, const std::string& text) {
        const std::lock_guard lock(printing);
        ++counts[static_cast<int>(outcome)];
        out << '[' << ++done << '/' << pairs.size() << "] " << pair.name << ": " << text
            << std::endl;
    };
    const auto work = [&] {
        for (std::size_t i; (i = next++) < pairs.size();) {
            const BatchPair& pair = pairs[i];
            const fs::path output = fs::path(options.outDirectory) / (pair.name + extension);
            if (!pair.problem.empty()) {
                report(pair, Outcome::Failed, "failed: " + pair.problem);
                continue;
            }
            if (!options.force && isUpToDate(pair, output)) {
                report(pair, Outcome::Skipped, "up to date, skipped");
                continue;
            }
            try {
                const auto aligned = MixPairToFile(options, pair.left.string(), pair.right.string(),
                                                   output.string());
                report(pair, Outcome::Mixed,
                       "wrote " + output.string() +
                           (aligned ? "; " + AlignmentSummary(*aligned) : std::string()));
            } catch (const FileError& error) {
                report(pair, Outcome::Failed, "failed: " + error.file() + ": " + error.what());
            } catch (const std::bad_alloc&) {
                report(pair, Outcome::Failed,
                       "failed: not enough memory for pictures of this size");
            }
        }
    };
    const unsigned workers = std::clamp<unsigned>(std::thread::hardware_concurrency(), 1,
                                                  static_cast<unsigned>(pairs.size()));
    std::vector<std::jthread> threads;
    for (unsigned i = 1; i < workers; ++i)
        threads.emplace_back(work);
    work();
    threads.clear();

    out << pairs.size() << " pair" << (pairs.size() == 1 ? "" : "s") << ": "
        << counts[static_cast<int>(Outcome::Mixed)] << " mixed, "
        << counts[static_cast<int>(Outcome::Skipped)] << " skipped, "
        << counts[static_cast<int>(Outcome::Failed)] << " failed\n";
    return counts[static_cast<int>(Outcome::Failed)] > 0 ? 1 : 0;
}

} // namespace orva
