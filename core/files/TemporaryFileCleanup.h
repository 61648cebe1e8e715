#pragma once

namespace orva {

// Temporary files that no signal ending the process may leave behind. While
// a file is registered, every signal that would end the process and can be
// caught (SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGQUIT, SIGABRT, SIGALRM, SIGUSR1
// and the rest) removes it before it ends the process as it would have ended
// otherwise; a signal the process ignores or handles itself is left alone.
// A fault of the program's own (SIGSEGV, SIGBUS ... raised by the processor
// rather than sent) removes nothing: memory that can no longer be trusted
// could name another file.
// path must stay valid until it is unregistered.
void RegisterTemporaryFile(const char* path);
void UnregisterTemporaryFile(const char* path);

// Has the signal that removes the files then call lastWords, which must be
// async-signal-safe (write(2) of what it has ready); nullptr for none.
void SetLastWordsOnSignal(void (*lastWords)(int signal));

} // namespace orva
