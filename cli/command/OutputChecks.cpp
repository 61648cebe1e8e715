#include "cli/command/OutputChecks.h"

#include "cli/command/UsageError.h"
#include "formats/PictureFormats.h"
#include "formats/mark/ResultMark.h"
#include "formats/stereo/StereoInput.h"

#include <utility>

#include <sys/stat.h>

namespace orva {
namespace {

// A device, a pipe, or a directory, which the writer then refuses in its own words.
bool isNoPlainFile(const std::string& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode);
}

bool sameFile(const std::string& a, const std::string& b)
{
    struct stat first {
    }, second{};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
           S_ISREG(first.st_mode) && first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

} // namespace

PictureFileFormat OutputFormatNamedBy(const std::string& path)
{
    if (const std::optional<PictureFileFormat> format = FormatForName(path)) {
        const PictureFormat& row = FormatOf(*format);
        if (row.Written() && !row.cameraFormat)
            return *format;
        if (!row.Written())
            throw UsageError("OUT " + path +
                             " names a format the mixer reads but does not write; "
                             "name the result " +
                             EndingsNamingAFormat());
        throw UsageError("OUT " + path + " names a stereo camera file; give --output-format " +
                         std::string(row.names[0]) + " to write one, or name the result " +
                         EndingsNamingAFormat());
    }
    if (path == "-" || isNoPlainFile(path))
        return PictureFileFormat::Bmp;
    throw UsageError("OUT " + path + " names no format the mixer writes; name it " +
                     EndingsNamingAFormat() + ", or give --output-format");
}

bool IsExistingFile(const std::string& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

FileError NotMadeByMixer(const std::string& path)
{
    return FileError(
        path, "not made by orva3d-mix, so it is not replaced: give --overwrite to replace it");
}

void CheckOutputMayBeWritten(const MixJob& job)
{
    const std::string& output = job.output.path;
    for (const auto& [input, kind] : {std::pair{&job.input.leftPath, "picture"},
                                      {&job.input.rightPath, "picture"},
                                      {&job.matrixFile, "matrix file"}})
        if (!input->empty() && sameFile(output, *input))
            throw UsageError("OUT " + output + " is the " + kind + " " + *input +
                             "; an original is never written over: give the result another name");
    if (!job.output.overwrite && IsExistingFile(output) && !MadeByMixer(output))
        throw NotMadeByMixer(output);
}

} // namespace orva
