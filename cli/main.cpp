#include "cli/batch/BatchRun.h"
#include "cli/command/CommandLine.h"
#include "cli/command/OutputChecks.h"
#include "cli/job/RunJob.h"
#include "cli/report/AlignmentReport.h"
#include "core/calibration/CalibrationChart.h"
#include "core/files/FileError.h"
#include "formats/PictureFiles.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr const char* Program = "orva3d-mix";
constexpr const char* Version = ORVA_VERSION;

int fail(const std::string& file, const std::string& reason)
{
    std::cerr << Program << ": " << file << ": " << reason << '\n';
    return 1;
}

int suggest(const orva::MixCommand& command)
{
    orva::ColourFit colours;
    const orva::AlignmentEstimate estimate =
        orva::SuggestAlignment(command.job.input, *command.job.alignment, colours, std::cerr);
    if (command.json)
        orva::WriteAlignmentJson(estimate, std::cout, &colours);
    else
        orva::WriteAlignmentReport(estimate, std::cout, &colours);
    errno = 0;
    std::cout.flush();
    if (!std::cout)
        return fail("standard output", errno ? std::strerror(errno) : "write error");
    return 0;
}

orva::ProgressStyle progressStyle(const orva::BatchSettings& batch)
{
    if (batch.quiet)
        return orva::ProgressStyle::Quiet;
    return ::isatty(STDOUT_FILENO) ? orva::ProgressStyle::LiveStatus : orva::ProgressStyle::Lines;
}

} // namespace

int main(int argc, char** argv)
{
    // A file-size limit must fail the write with an error, not end the process.
    std::signal(SIGXFSZ, SIG_IGN);
    orva::MixCommand command;
    try {
        command = orva::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
        if (command.kind == orva::CommandKind::Mix ||
            command.kind == orva::CommandKind::CalibrationChart)
            orva::CheckOutputMayBeWritten(command.job);
    } catch (const orva::UsageError& error) {
        std::cerr << Program << ": " << error.what() << "\nTry '" << Program
                  << " --help' for more information.\n";
        return 2;
    } catch (const orva::FileError& error) {
        return fail(error.file(), error.what());
    }
    try {
        switch (command.kind) {
        case orva::CommandKind::Help:
            std::cout << orva::MixUsage();
            return 0;
        case orva::CommandKind::Version:
            std::cout << Program << ' ' << Version << '\n';
            return 0;
        case orva::CommandKind::Suggest:
            return suggest(command);
        case orva::CommandKind::CalibrationChart:
            orva::WritePictureFile(
                orva::DrawCalibrationChart(command.job.composition.glasses).picture,
                command.job.output.path, command.job.output.format);
            return 0;
        case orva::CommandKind::Batch:
            return orva::RunBatch(command.batch, command.job, progressStyle(command.batch),
                                  std::cout, std::cerr);
        case orva::CommandKind::Mix:
            break;
        }
        orva::RunJob(command.job, std::cerr);
        return 0;
    } catch (const orva::FileError& error) {
        return fail(error.file(), error.what());
    } catch (const std::bad_alloc&) {
        std::cerr << Program << ": not enough memory for pictures of this size\n";
        return 1;
    }
}
