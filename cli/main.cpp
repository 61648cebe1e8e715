#include "Bitmap24.h"
#include "BmpWriter.h"
#include "LoadError.h"
#include "MixOptions.h"
#include "MixStereo.h"
#include "QuietMixHost.h"

#include <algorithm>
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

orva::TBitmap24 loadPicture(const std::string& path)
{
    orva::TBitmap24 picture;
    picture.Load(path);
    return picture;
}

int run(const orva::MixOptions& options)
{
    orva::TBitmap24 left, right;
    try {
        left = loadPicture(options.leftPath);
        right = loadPicture(options.rightPath);
    } catch (const orva::LoadError& error) {
        return fail(error.file(), error.what());
    }
    orva::TBitmap24 result;
    const int width = std::min(left.Width(), right.Width());
    const int height = std::min(left.Height(), right.Height());
    orva::QuietMixHost host(options);
    orva::MixStereo(left, right, result, width, height, host);
    if (host.resultWasEmpty())
        return fail(options.outputPath, "nothing to write: the depth or up/down shift is at "
                                        "least half the common picture size");
    try {
        orva::WriteBmpFile(result, options.outputPath);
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
