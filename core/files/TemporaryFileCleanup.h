#pragma once

namespace orva {

// Temporary files that SIGINT, SIGTERM or SIGHUP must not leave behind. While
// a file is registered, such a signal removes it before it ends the process
// as it would have ended otherwise; a signal the process ignores stays
// ignored. path must stay valid until it is unregistered.
void RegisterTemporaryFile(const char* path);
void UnregisterTemporaryFile(const char* path);

} // namespace orva
