#include "core/files/TemporaryFileCleanup.h"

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

constexpr std::array CleanedSignals{SIGINT, SIGTERM, SIGHUP};

void removeRegisteredFiles(int signal)
{
    for (auto& slot : registered)
        if (const char* path = slot.load())
            ::unlink(path);
    // The handler was reset to the default on entry, so the signal, raised
    // again, ends the process once this handler returns.
    std::raise(signal);
}

void installHandlers()
{
    for (const int signal : CleanedSignals) {
        struct sigaction current {};
        if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL)
            continue;
        struct sigaction cleanup {};
        cleanup.sa_handler = removeRegisteredFiles;
        cleanup.sa_flags = SA_RESETHAND;
        sigemptyset(&cleanup.sa_mask);
        ::sigaction(signal, &cleanup, nullptr);
    }
}

} // namespace

void RegisterTemporaryFile(const char* path)
{
    static std::once_flag installed;
    std::call_once(installed, installHandlers);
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

} // namespace orva
