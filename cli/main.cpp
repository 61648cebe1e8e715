#include "cli/batch/BatchRun.h"
#include "cli/command/CommandLine.h"
#include "cli/command/OptionTable.h"
#include "cli/command/OutputChecks.h"
#include "cli/job/RunJob.h"
#include "cli/report/AlignmentReport.h"
#include "cli/report/EscapedText.h"
#include "core/calibration/CalibrationChart.h"
#include "core/files/FileError.h"
#include "formats/PictureFiles.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <exception>
#include <iostream>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr const char* Program = "orva3d-mix";
constexpr const char* Version = ORVA_VERSION;

// File names and the reasons that quote a file's content may hold control
// characters, which are shown escaped rather than sent to the terminal.
int fail(const std::string& file, const std::string& reason)
{
    std::cerr << Program << ": " << orva::EscapeControlCharacters(file) << ": "
              << orva::EscapeControlCharacters(reason) << '\n';
    return 1;
}

// The file a command is about, which a failure that names none is told against.
std::string fileOf(const orva::MixCommand& command)
{
    switch (command.kind) {
    case orva::CommandKind::Help:
    case orva::CommandKind::Version:
        return "standard output";
    case orva::CommandKind::Suggest:
        return command.job.input.leftPath;
    case orva::CommandKind::Batch:
        return command.batch.directory;
    case orva::CommandKind::CalibrationChart:
    case orva::CommandKind::Mix:
        break;
    }
    return command.job.output.path;
}

// The one way out for a failure no part words as a file's: one line and exit
// status 1, never an abort, so that every destructor runs and no temporary
// file is left.
int failUnforeseen(const orva::MixCommand& command, const std::exception& error)
{
    if (dynamic_cast<const std::bad_alloc*>(&error)) {
        std::cerr << Program << ": not enough memory for pictures of this size\n";
        return 1;
    }
    const std::string file = fileOf(command);
    if (file.empty()) {
        std::cerr << Program << ": " << orva::EscapeControlCharacters(error.what()) << '\n';
        return 1;
    }
    return fail(file, error.what());
}

// text on standard output: 0 when it took it all, else 1 with the reason.
int print(const std::string& text)
{
    errno = 0;
    std::cout << text << std::flush;
    if (!std::cout)
        return fail("standard output", errno ? std::strerror(errno) : "write error");
    return 0;
}

int suggest(const orva::MixCommand& command)
{
    orva::ColourFit colours;
    orva::StreamNotes notes(std::cerr);
    const orva::AlignmentEstimate estimate =
        orva::SuggestAlignment(command.job.input, *command.job.alignment, colours, notes);
    std::ostringstream report;
    if (command.json)
        orva::WriteAlignmentJson(estimate, report, &colours, orva::JobSettings(command.job));
    else
        orva::WriteAlignmentReport(estimate, report, &colours);
    return print(report.str());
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
        std::cerr << Program << ": " << orva::EscapeControlCharacters(error.what()) << "\nTry '"
                  << Program << " --help' for more information.\n";
        return 2;
    } catch (const orva::FileError& error) {
        return fail(error.file(), error.reason());
    } catch (const std::exception& error) {
        return failUnforeseen(command, error);
    }
    try {
        switch (command.kind) {
        case orva::CommandKind::Help:
            return print(orva::MixUsage());
        case orva::CommandKind::Version:
            return print(std::string(Program) + ' ' + Version + '\n');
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
        orva::StreamNotes notes(std::cerr);
        orva::RunJob(command.job, notes);
        return 0;
    } catch (const orva::FileError& error) {
        return fail(error.file(), error.reason());
    } catch (const std::exception& error) {
        return failUnforeseen(command, error);
    }
}
