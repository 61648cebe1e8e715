#include "cli/AlignmentReport.h"
#include "cli/BatchRun.h"
#include "cli/MixJob.h"
#include "cli/MixOptions.h"
#include "cli/PairAlignment.h"
#include "core/files/FileError.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr const char* Program = "orva3d-mix";
constexpr const char* Version = ORVA_VERSION;

int fail(const std::string& file, const std::string& reason)
{
    std::cerr << Program << ": " << file << ": " << reason << '\n';
    return 1;
}

int run(const orva::MixOptions& options)
{
    orva::MixPairToFile(options, options.leftPath, options.rightPath, options.outputPath);
    return 0;
}

int suggest(const orva::MixOptions& options)
{
    const orva::StereoViews pair = orva::LoadStereoPair(
        options.leftPath, options.rightPath, options.swapEyes, options.layout, options.squeezed);
    const orva::AlignmentEstimate estimate = orva::EstimatePairAlignment(
        pair, options.convergence.value_or(orva::Convergence::Far), options.leftPath);
    if (options.json)
        orva::WriteAlignmentJson(estimate, std::cout);
    else
        orva::WriteAlignmentReport(estimate, std::cout);
    errno = 0;
    std::cout.flush();
    if (!std::cout)
        return fail("standard output", errno ? std::strerror(errno) : "write error");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // A file-size limit must fail the write with an error, not end the process.
    std::signal(SIGXFSZ, SIG_IGN);
    orva::MixOptions options;
    try {
        options = orva::ParseMixOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const orva::UsageError& error) {
        std::cerr << Program << ": " << error.what() << '\n' << orva::MixUsage();
        return 2;
    }
    if (options.showHelp) {
        std::cout << orva::MixUsage();
        return 0;
    }
    if (options.showVersion) {
        std::cout << Program << ' ' << Version << '\n';
        return 0;
    }
    try {
        if (options.suggest)
            return suggest(options);
        if (!options.batchDirectory.empty())
            return orva::RunBatch(options, std::cout);
        return run(options);
    } catch (const orva::FileError& error) {
        return fail(error.file(), error.what());
    } catch (const std::bad_alloc&) {
        std::cerr << Program << ": not enough memory for pictures of this size\n";
        return 1;
    }
}
