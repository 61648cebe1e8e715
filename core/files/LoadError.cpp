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
    return detail;
}

} // namespace

LoadError::LoadError(LoadErrorKind kind, std::string detail, std::string file, int systemError)
    : std::runtime_error(englishReason(kind, detail)), kind_(kind), detail_(std::move(detail)),
      file_(std::move(file)), systemError_(systemError)
{
}

WriteError::WriteError(std::string file, int systemError)
    : std::runtime_error(std::strerror(systemError)), file_(std::move(file)),
      systemError_(systemError)
{
}

} // namespace orva
