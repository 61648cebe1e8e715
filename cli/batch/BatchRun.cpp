#include "cli/batch/BatchRun.h"

#include "cli/batch/BatchFiles.h"
#include "cli/batch/BatchMemory.h"
#include "cli/batch/BatchPairs.h"
#include "cli/batch/BatchProgress.h"
#include "cli/batch/BatchQueue.h"
#include "cli/batch/BatchRecord.h"
#include "cli/command/OutputChecks.h"
#include "cli/job/RunJob.h"
#include "cli/report/AlignmentReport.h"
#include "cli/report/EscapedText.h"
#include "core/files/FileError.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

namespace orva {
namespace {

namespace fs = std::filesystem;

bool isUpToDate(const fs::path& left, const fs::path& right, const fs::path& output)
{
    std::error_code outputError, leftError, rightError;
    const auto written = fs::last_write_time(output, outputError);
    const auto leftTime = fs::last_write_time(left, leftError);
    const auto rightTime = fs::last_write_time(right, rightError);
    return !outputError && !leftError && !rightError && written > leftTime && written > rightTime;
}

std::vector<BatchPair> findPairs(const BatchSettings& batch, const MixJob& base,
                                 std::ostream& errors)
{
    BatchNaming naming{ExtensionOf(base.output.format), false, base.input.layout,
                       base.input.squeezed};
    std::vector<BatchPair> pairs;
    try {
        const std::vector<std::string> names = ListBatchDirectory(batch.directory);
        fs::create_directories(batch.outDirectory);
        naming.outputBesideInputs = fs::equivalent(batch.directory, batch.outDirectory);
        pairs = PairBatchFiles(names, naming);
        // Results of earlier runs beside the pictures are no pictures left alone.
        std::set<std::string> results;
        for (const BatchPair& pair : pairs)
            results.insert(pair.output);
        std::vector<std::string> unpaired = UnpairedPictures(names, naming);
        std::erase_if(unpaired, [&](const std::string& name) { return results.contains(name); });
        if (!unpaired.empty()) {
            errors << "orva3d-mix: in no pair, left alone:";
            for (const std::string& name : unpaired)
                errors << ' ' << EscapeControlCharacters(name);
            errors << '\n';
        }
    } catch (const fs::filesystem_error& error) {
        throw FileError(error.path1().string(), error.code().message());
    }
    if (pairs.empty())
        throw FileError(batch.directory, std::string("no stereo pairs found: ") + BatchNamingRules);
    FailResultsThatArePictures(pairs, batch.directory, batch.outDirectory);
    if (batch.share)
        std::erase_if(pairs,
                      [&](const BatchPair& pair) { return !IsInShare(pair.name, *batch.share); });
    return pairs;
}

// The job for pair: base's settings with the pair's files.
MixJob jobFor(const BatchPair& pair, const MixJob& base, const BatchSettings& batch,
              const fs::path& output)
{
    const fs::path directory = batch.directory;
    MixJob job = base;
    job.input.leftPath = (directory / pair.left).string();
    if (pair.right != pair.left)
        job.input.rightPath = (directory / pair.right).string();
    else if (!job.alignment && batch.oneFileAlignment) {
        job.alignment = batch.oneFileAlignment;
        job.alignsByDefault = true;
    }
    job.input.layout = pair.layout;
    job.input.squeezed = pair.squeezed;
    job.output.path = output.string();
    return job;
}

} // namespace

int RunBatch(const BatchSettings& batch, const MixJob& base, ProgressStyle style, std::ostream& out,
             std::ostream& errors)
{
    const std::vector<BatchPair> pairs = findPairs(batch, base, errors);
    const fs::path directory = batch.directory;
    BatchQueue queue(
        pairs.size(),
        [&](std::size_t i) {
            return pairs[i].problem.empty() ? EstimatePairMemory(pairs[i], directory) : 0;
        },
        DefaultBatchMemoryBudget());
    BatchRecord record(batch.outDirectory);
    BatchProgress progress(pairs.size(), style, out, errors);

    const auto mix = [&](const BatchPair& pair) {
        const fs::path output = fs::path(batch.outDirectory) / pair.output;
        if (!pair.problem.empty()) {
            progress.Report(pair.name, PairOutcome::Failed, "failed: " + pair.problem);
            return;
        }
        const MixJob job = jobFor(pair, base, batch, output);
        const std::string settings = SettingsLine(job);
        if (!batch.force && record.MadeWith(pair.output, settings) &&
            isUpToDate(directory / pair.left, directory / pair.right, output)) {
            progress.Report(pair.name, PairOutcome::Skipped, "up to date, skipped");
            return;
        }
        if (!job.output.overwrite && IsExistingFile(output.string()) &&
            !record.Lists(pair.output)) {
            const FileError refusal = NotMadeByMixer(output.string());
            progress.Report(pair.name, PairOutcome::Failed,
                            "failed: " + refusal.file() + ": " + refusal.what());
            return;
        }
        try {
            PairNotes notes(progress, pair.name);
            const auto aligned = RunJob(job, notes);
            record.Record(pair.output, settings);
            progress.Report(pair.name, PairOutcome::Mixed,
                            "wrote " + output.string() +
                                (aligned ? "; " + AlignmentSummary(*aligned) : std::string()));
        } catch (const FileError& error) {
            progress.Report(pair.name, PairOutcome::Failed,
                            "failed: " + error.file() + ": " + error.reason());
        } catch (const std::bad_alloc&) {
            progress.Report(pair.name, PairOutcome::Failed,
                            "failed: not enough memory for pictures of this size");
        }
    };
    const auto work = [&] {
        while (const std::optional<std::size_t> next = queue.take()) {
            // Whatever else fails, it fails this pair alone.
            try {
                mix(pairs[*next]);
            } catch (const std::exception& error) {
                progress.Report(
                    pairs[*next].name, PairOutcome::Failed,
                    "failed: " + (fs::path(batch.outDirectory) / pairs[*next].output).string() +
                        ": " + error.what());
            }
            queue.finish(*next);
        }
    };
    const unsigned wanted =
        batch.jobs > 0 ? static_cast<unsigned>(batch.jobs) : std::thread::hardware_concurrency();
    const unsigned workers =
        std::clamp<unsigned>(wanted, 1, std::max<unsigned>(1, static_cast<unsigned>(pairs.size())));
    std::vector<std::jthread> threads;
    for (unsigned i = 1; i < workers; ++i)
        threads.emplace_back(work);
    work();
    threads.clear();
    return progress.Finish() ? 1 : 0;
}

} // namespace orva
