#include "cli/batch/StatusLineEnd.h"

#include "core/files/TemporaryFileCleanup.h"

#include <atomic>
#include <cstring>

#include <unistd.h>

namespace orva {
namespace {

// Plain atomics, all a signal handler may read.
std::atomic<int> terminalShown{-1};
std::atomic<std::size_t> pairsDone{0};
std::atomic<std::size_t> pairsTotal{0};

// Appends number's digits at end, by nothing but what a signal handler may
// call: no stream, no allocation.
char* appendNumber(char* end, std::size_t number)
{
    char digits[24];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + number % 10);
        number /= 10;
    } while (number > 0);
    while (count > 0)
        *end++ = digits[--count];
    return end;
}

char* appendText(char* end, const char* text)
{
    const std::size_t length = std::strlen(text);
    std::memcpy(end, text, length);
    return end + length;
}

void endStatusLine(int)
{
    const int terminal = terminalShown.load();
    if (terminal < 0)
        return;
    char line[96];
    char* end = appendText(line, "\r\x1b[Kinterrupted: ");
    end = appendNumber(end, pairsDone.load());
    end = appendText(end, " of ");
    end = appendNumber(end, pairsTotal.load());
    end = appendText(end, " pairs done\n");
    [[maybe_unused]] const ssize_t written = ::write(terminal, line, std::size_t(end - line));
}

} // namespace

StatusLineEnd::StatusLineEnd(int terminal, std::size_t total)
{
    pairsDone.store(0);
    pairsTotal.store(total);
    terminalShown.store(terminal);
    SetLastWordsOnSignal(endStatusLine);
}

StatusLineEnd::~StatusLineEnd()
{
    terminalShown.store(-1);
}

void StatusLineEnd::SetDone(std::size_t done)
{
    pairsDone.store(done);
}

} // namespace orva
