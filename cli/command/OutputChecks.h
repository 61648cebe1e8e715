#pragma once

#include "cli/job/MixJob.h"
#include "core/files/FileError.h"

#include <string>

namespace orva {

// The format a result named path is written in when no --output-format is
// given: the one its extension names, or BMP for standard output ("-") and
// for a device or pipe, which take bytes whatever their name. Throws
// UsageError for any other name, a stereo camera format's (.mpo, .jps)
// among them, so that a forgotten OUT never turns an original into a result.
PictureFileFormat OutputFormatNamedBy(const std::string& path);

// Checks, before any work is done, that writing the job's output loses
// nothing of the user's. Throws UsageError when the output is one of the
// job's inputs (its pictures or its matrix file), under its own name or
// another (a link): an original is never written over, even with
// --overwrite. Throws FileError when the output is an existing file that the
// mixer did not make, unless the job says to overwrite it.
void CheckOutputMayBeWritten(const MixJob& job);

// Whether path names an existing regular file, through links.
bool IsExistingFile(const std::string& path);

// The refusal to replace path, an existing file that the mixer did not make.
FileError NotMadeByMixer(const std::string& path);

} // namespace orva
