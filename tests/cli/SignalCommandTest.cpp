// Signals that end the command-line mixer while it writes: no temporary file
// is left, whichever signal it is and however it comes (sent, a closed pipe,
// Ctrl-C on a terminal), and a batch on a terminal ends its status line.
#include "core/bmp/BmpWriter.h"
#include "formats/PictureFiles.h"
#include "tests/support/RunningMixer.h"
#include "tests/support/TestPictures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace orva {
namespace {

using namespace testing_support;
namespace fs = std::filesystem;

class SignalDuringAMix : public testing::TestWithParam<int> {};

TEST_P(SignalDuringAMix, EndsTheMixerAndLeavesNoTemporaryFile)
{
    ScratchDirectory dir;
    WriteBmpFile(NoisePicture(2000, 2000, 7), (dir / "left.bmp").string());
    WriteBmpFile(NoisePicture(2000, 2000, 8), (dir / "right.bmp").string());
    const std::optional<pid_t> mixer = mixStoppedHalfWay(dir);
    ASSERT_TRUE(mixer) << "every mix ended before it could be stopped half-way";

    ::kill(*mixer, GetParam());
    ::kill(*mixer, SIGCONT);
    const int status = waitForExit(*mixer);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), GetParam());
    EXPECT_EQ(temporaryFilesIn(dir.path()), std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(dir / "out.png"));
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalDuringAMix,
                         testing::Values(SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGALRM,
                                         SIGUSR1, SIGUSR2, SIGVTALRM, SIGPROF, SIGXCPU, SIGPOLL,
                                         SIGABRT),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

// Large pairs that are still being mixed when a small one's line meets the
// closed end of a pipe (orva3d-mix --batch ... | head -n 1).
TEST(SignalDuringABatch, ClosedPipeLeavesNoTemporaryFileOfTheRunningPairs)
{
    ScratchDirectory dir;
    fs::create_directory(dir / "in");
    const TBitmap24 small = FilledPicture(8, 8, {10, 20, 200});
    WriteBmpFile(small, (dir / "in/a_l.bmp").string());
    WriteBmpFile(small, (dir / "in/a_r.bmp").string());
    const TBitmap24 large = FilledPicture(3000, 3000, {40, 150, 60});
    for (const char* name : {"in/b_l.bmp", "in/b_r.bmp", "in/c_l.bmp", "in/c_r.bmp"})
        WriteBmpFile(large, (dir / name).string());
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ::close(ends[0]);

    const pid_t mixer =
        startMixer({"--no-align", "--output-format", "png", "--jobs", "4", "--batch",
                    (dir / "in").string(), "--out", (dir / "out").string()},
                   dir / "stderr.txt", ends[1]);
    ::close(ends[1]);
    const int status = waitForExit(mixer);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGPIPE);
    EXPECT_EQ(temporaryFilesIn(dir / "out"), std::vector<std::string>{});
}

// Everything the terminal shows until the mixer ends; fails after a minute,
// which no healthy run comes near.
std::string terminalText(int terminal, const std::function<void(const std::string&)>& onText)
{
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd ready{terminal, POLLIN, 0};
        if (::poll(&ready, 1, 100) <= 0)
            continue;
        char bytes[4096];
        const ssize_t count = ::read(terminal, bytes, sizeof bytes);
        if (count <= 0)
            return text;
        text.append(bytes, std::size_t(count));
        onText(text);
    }
    ADD_FAILURE() << "the mixer never ended; the terminal showed: " << text;
    return text;
}

// Ctrl-C typed on the terminal of a batch run whose second result waits for
// a reader, as a named pipe does.
TEST(SignalDuringABatch, CtrlCOnATerminalEndsTheStatusLineWithThePairsDone)
{
    ScratchDirectory dir;
    fs::create_directory(dir / "in");
    fs::create_directory(dir / "out");
    const TBitmap24 view = FilledPicture(8, 8, {10, 20, 200});
    for (const char* name : {"in/a_l.bmp", "in/a_r.bmp", "in/b_l.bmp", "in/b_r.bmp"})
        WriteBmpFile(view, (dir / name).string());
    ASSERT_EQ(::mkfifo((dir / "out/b.bmp").c_str(), 0600), 0);

    int terminal = -1;
    const pid_t mixer = ::forkpty(&terminal, nullptr, nullptr, nullptr);
    if (mixer == 0)
        execMixer({"--no-align", "--output-format", "bmp", "--jobs", "2", "--batch",
                   (dir / "in").string(), "--out", (dir / "out").string()},
                  dir / "stderr.txt");
    ASSERT_GT(mixer, 0);
    bool typed = false;
    const std::string shown = terminalText(terminal, [&](const std::string& text) {
        if (!typed && text.find("1/2 pairs") != std::string::npos)
            typed = ::write(terminal, "\x03", 1) == 1;
    });
    ::close(terminal);
    const int status = waitForExit(mixer);

    ASSERT_TRUE(typed) << shown;
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGINT);
    EXPECT_TRUE(shown.ends_with("\r\x1b[Kinterrupted: 1 of 2 pairs done\r\n")) << shown;
}

} // namespace
} // namespace orva
