#include "cli/BatchRun.h"

#include "cli/AlignmentReport.h"
#include "cli/BatchFiles.h"
#include "cli/BatchMemory.h"
#include "cli/BatchPairs.h"
#include "cli/BatchQueue.h"
#include "cli/EscapedText.h"
#include "cli/MixJob.h"
#include "core/files/FileError.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

namespace orva {
namespace {

namespace fs = std::filesystem;

enum class Outcome { Mixed, Skipped, Failed };

bool isUpToDate(const fs::path& left, const fs::path& right, const fs::path& output)
{
    std::error_code outputError, leftError, rightError;
    const auto written = fs::last_write_time(output, outputError);
    const auto leftTime = fs::last_write_time(left, leftError);
    const auto rightTime = fs::last_write_time(right, rightError);
    return !outputError && !leftError && !rightError && written > leftTime && written > rightTime;
}

std::vector<BatchPair> findPairs(const MixOptions& options)
{
    BatchNaming naming{ExtensionOf(options.outputFormat.value_or(PictureFileFormat::Bmp)), false,
                       options.layout, options.squeezed};
    std::vector<BatchPair> pairs;
    try {
        const std::vector<std::string> names = ListBatchDirectory(options.batchDirectory);
        fs::create_directories(options.outDirectory);
        naming.outputBesideInputs = fs::equivalent(options.batchDirectory, options.outDirectory);
        pairs = PairBatchFiles(names, naming);
    } catch (const fs::filesystem_error& error) {
        throw FileError(error.path1().string(), error.code().message());
    }
    if (pairs.empty())
        throw FileError(options.batchDirectory, "no stereo pairs found");
    FailResultsThatArePictures(pairs, options.batchDirectory, options.outDirectory);
    if (options.share)
        std::erase_if(pairs,
                      [&](const BatchPair& pair) { return !IsInShare(pair.name, *options.share); });
    return pairs;
}

} // namespace

int RunBatch(const MixOptions& options, std::ostream& out)
{
    const std::vector<BatchPair> pairs = findPairs(options);
    const fs::path directory = options.batchDirectory;
    BatchQueue queue(
        pairs.size(),
        [&](std::size_t i) {
            return pairs[i].problem.empty() ? EstimatePairMemory(pairs[i], directory) : 0;
        },
        DefaultBatchMemoryBudget());

    std::mutex printing;
    std::size_t done = 0;
    std::array<int, 3> counts{};
    const auto report = [&](const BatchPair& pair, Outcome outcome, const std::string& text) {
        const std::lock_guard lock(printing);
        ++counts[static_cast<int>(outcome)];
        out << '[' << ++done << '/' << pairs.size() << "] " << EscapeControlCharacters(pair.name)
            << ": " << EscapeControlCharacters(text) << std::endl;
    };
    const auto mix = [&](const BatchPair& pair) {
        const fs::path output = fs::path(options.outDirectory) / pair.output;
        if (!pair.problem.empty()) {
            report(pair, Outcome::Failed, "failed: " + pair.problem);
            return;
        }
        std::string left = (directory / pair.left).string();
        std::string right = (directory / pair.right).string();
        if (!options.force && isUpToDate(left, right, output)) {
            report(pair, Outcome::Skipped, "up to date, skipped");
            return;
        }
        if (options.swapEyes && left != right)
            std::swap(left, right);
        MixOptions job = options;
        job.layout = pair.layout;
        job.squeezed = pair.squeezed;
        try {
            const auto aligned = MixPairToFile(job, left, right, output.string());
            report(pair, Outcome::Mixed,
                   "wrote " + output.string() +
                       (aligned ? "; " + AlignmentSummary(*aligned) : std::string()));
        } catch (const FileError& error) {
            report(pair, Outcome::Failed, "failed: " + error.file() + ": " + error.what());
        } catch (const std::bad_alloc&) {
            report(pair, Outcome::Failed, "failed: not enough memory for pictures of this size");
        }
    };
    const auto work = [&] {
        while (const std::optional<std::size_t> next = queue.take()) {
            mix(pairs[*next]);
            queue.finish(*next);
        }
    };
    const unsigned wanted = options.jobs > 0 ? static_cast<unsigned>(options.jobs)
                                             : std::thread::hardware_concurrency();
    const unsigned workers =
        std::clamp<unsigned>(wanted, 1, std::max<unsigned>(1, static_cast<unsigned>(pairs.size())));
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
