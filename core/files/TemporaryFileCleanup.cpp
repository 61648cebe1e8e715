#include "core/files/TemporaryFileCleanup.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <csignal>
#include <mutex>

#include <unistd.h>

namespace orva {
namespace {

// A fixed table of plain pointers, since a signal handler may neither lock
// nor allocate. More saves at once than slots lose only the cleanup.
std::array<std::atomic<const char*>, 64> registered{};

std::atomic<void (*)(int)> lastWordsCall{nullptr};

// The signals whose default action ends the process, but for SIGKILL and
// SIGSTOP, which cannot be caught; the real-time ones end it too.
constexpr std::array EndingSignals{
    SIGHUP,  SIGINT,    SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,    SIGFPE,
    SIGUSR1, SIGSEGV,   SIGUSR2, SIGPIPE, SIGALRM, SIGTERM, SIGSTKFLT, SIGXCPU,
    SIGXFSZ, SIGVTALRM, SIGPROF, SIGPOLL, SIGPWR,  SIGSYS,
};

// Whether the processor raised the signal for a fault of the program's own
// (not kill or raise sending it): its memory, the files' names in it, can no
// longer be trusted, and a name it now holds could be another file's.
bool raisedByAFault(int signal, const siginfo_t& info)
{
    constexpr std::array FaultSignals{SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGTRAP, SIGSYS};
    return info.si_code > 0 && std::ranges::find(FaultSignals, signal) != FaultSignals.end();
}

void removeRegisteredFiles(int signal, siginfo_t* info, void*)
{
    if (!raisedByAFault(signal, *info)) {
        for (auto& slot : registered)
            if (const char* path = slot.load())
                ::unlink(path);
        if (const auto lastWords = lastWordsCall.load())
            lastWords(signal);
    }
    // The handler was reset to the default on entry, so the signal, raised
    // again, ends the process once this handler returns; a fault raised again
    // dumps the state of the instruction that caused it.
    std::raise(signal);
}

void cleanOn(int signal)
{
    struct sigaction current {};
    if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL)
        return;
    // Every other signal waits until the handler is done, so that the files
    // are removed and the last words said once and whole.
    struct sigaction cleanup {};
    cleanup.sa_sigaction = removeRegisteredFiles;
    cleanup.sa_flags = SA_RESETHAND | SA_SIGINFO;
    sigfillset(&cleanup.sa_mask);
    ::sigaction(signal, &cleanup, nullptr);
}

void installHandlers()
{
    static std::once_flag installed;
    std::call_once(installed, [] {
        for (const int signal : EndingSignals)
            cleanOn(signal);
        for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal)
            cleanOn(signal);
    });
}

} // namespace

void RegisterTemporaryFile(const char* path)
{
    installHandlers();
    for (auto& slot : registered) {
        const char* empty = nullptr;
        if (slot.compare_exchange_strong(empty, path))
            return;
    }
}

void UnregisterTemporaryFile(const char* path)
{
    for (auto& slot : registered) {
        const char* expected = path;
        if (slot.compare_exchange_strong(expected, nullptr))
            return;
    }
}

void SetLastWordsOnSignal(void (*lastWords)(int signal))
{
    installHandlers();
    lastWordsCall.store(lastWords);
}

} // namespace orva
