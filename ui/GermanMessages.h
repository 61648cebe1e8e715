#pragma once

#include "core/files/LoadError.h"
#include "core/files/WriteError.h"

#include <QString>

namespace orva {

// The windows word file errors in the German of the platform's own texts;
// the command-line mixer keeps the English what() of the core's errors.

// The operating system's reason for an errno value.
QString SystemReason(int errorNumber);
QString LoadErrorText(const LoadError& error);
QString WriteErrorText(const WriteError& error);

} // namespace orva
