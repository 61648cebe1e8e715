#include "LoadError.h"
#include "MixFiles.h"
#include "MixOptions.h"

#include <csignal>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr const char* Program = "orva3d-mix";
constexpr const char* Version = "1.3.0";

int fail(const std::string& file, const std::string& reason)
{
    std::cerr << Program << ": " << file << ": " << reason << '\n';
    return 1;
}

int run(const orva::MixOptions& options)
{
    try {
        orva::MixFiles(options);
    } catch (const orva::LoadError& error) {
        return fail(error.file(), error.what());
    } catch (const orva::NothingToMix& error) {
        return fail(options.outputPath, error.what());
    } catch (const orva::WriteError& error) {
        return fail(error.file(), error.what());
    }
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
        return run(options);
    } catch (const std::bad_alloc&) {
        std::cerr << Program << ": not enough memory for pictures of this size\n";
        return 1;
    }
}
