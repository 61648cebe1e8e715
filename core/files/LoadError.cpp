/*
 * Builds the English reason from the kind and its detail, hands it to FileError, and keeps both
 * parts for callers that word the error themselves.
 */
#include "core/files/LoadError.h"

#include <cstring>

namespace orva {
namespace {

std::string englishReason(LoadErrorKind kind, const std::string& detail)
{
    switch (kind) {
    case LoadErrorKind::WrongExtension:
        return "the extension \"" + detail + "\" is not BMP";
    case LoadErrorKind::CannotOpen:
        return "cannot open the file: " + detail;
    case LoadErrorKind::Truncated:
        return "the file ends inside its " + detail;
    case LoadErrorKind::NotBitmap:
        return "not a valid bitmap: " + detail;
    case LoadErrorKind::Unsupported:
        return "unsupported bitmap variant: " + detail;
    case LoadErrorKind::TooLarge:
        return "picture too large: " + detail;
    }
    // Reached only by a value outside the named kinds.
    return detail;
}

} // namespace

// The base is initialised before the members, so englishReason still reads detail whole before it
// is moved into detail_.
LoadError::LoadError(LoadErrorKind kind, std::string detail, std::string file, int systemError)
    : FileError(std::move(file), englishReason(kind, detail), systemError), kind_(kind),
      detail_(std::move(detail))
{
}

LoadError LoadError::CannotOpen(const std::string& file, int systemError)
{
    // The number is kept beside its text, so systemError() still gives it.
    return LoadError(LoadErrorKind::CannotOpen, std::strerror(systemError), file, systemError);
}

} // namespace orva
