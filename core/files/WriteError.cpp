#include "core/files/WriteError.h"

#include <cstring>

namespace orva {

WriteError::WriteError(std::string file, int systemError)
    : FileError(std::move(file), std::strerror(systemError), systemError)
{
}

} // namespace orva
