#pragma once

#include <string>
#include <sys/types.h>

namespace orva {

// Where a save puts its bytes. Only a regular file (new or existing) is ever
// replaced; devices and pipes are written into, as the user named them.
struct OutputTarget {
    enum class Kind {
        NewFile,        // path does not exist yet: created through a temporary file
        ReplacedFile,   // an existing regular file: replaced through a temporary file
        Stream,         // a character device, a pipe or the like: written into
        StandardOutput, // the name "-"
    };
    Kind kind = Kind::NewFile;
    // The file that is created, replaced or written into: the end of a chain
    // of symbolic links, so that the links themselves stay.
    std::string path;
    // The replaced file's permissions and owner, which its successor keeps.
    mode_t mode = 0;
    uid_t owner = 0;
    gid_t group = 0;
};

// Follows the name to what a save must write. Refuses, with a WriteError
// carrying the system's reason, a directory (also through a link or a name
// ending in "/"), a regular file that may not be written (a read-only file is
// refused even where the user could replace it), an empty name and a loop of
// links.
OutputTarget ResolveOutputTarget(const std::string& path);

} // namespace orva
