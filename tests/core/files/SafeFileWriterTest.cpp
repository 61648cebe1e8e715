// Where a save goes when the name is not a plain new file: links keep
// pointing at the result, a replaced file keeps its permissions and owner,
// a read-only file is refused, and a signal during the save loses nothing.
#include "core/files/SafeFileWriter.h"
#include "core/files/WriteError.h"
#include "tests/support/TestPictures.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <set>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace orva {
namespace {

using namespace testing_support;
namespace fs = std::filesystem;

const std::vector<std::uint8_t> Old{'o', 'l', 'd'};
const std::vector<std::uint8_t> New{'n', 'e', 'w', '!'};

void save(const fs::path& path, const std::vector<std::uint8_t>& bytes = New)
{
    SafeFileWriter writer(path.string());
    writer.Write(bytes);
    writer.Commit();
}

std::set<std::string> namesIn(const fs::path& directory)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory))
        names.insert(entry.path().filename().string());
    return names;
}

int errorOfSaving(const fs::path& path)
{
    try {
        save(path);
    } catch (const WriteError& error) {
        return error.systemError();
    }
    return 0;
}

class SavingThroughNames : public testing::Test {
protected:
    ScratchDirectory dir;
};

TEST_F(SavingThroughNames, LinkKeepsPointingAtItsReplacedTarget)
{
    fs::create_directory(dir / "photos");
    WriteContent(dir / "photos/real.bmp", Old);
    fs::create_symlink("photos/real.bmp", dir / "first.bmp");
    fs::create_symlink("first.bmp", dir / "second.bmp");
    save(dir / "second.bmp");
    EXPECT_TRUE(fs::is_symlink(dir / "second.bmp"));
    EXPECT_TRUE(fs::is_symlink(dir / "first.bmp"));
    EXPECT_EQ(FileContent(dir / "photos/real.bmp"), New);
    EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"photos", "first.bmp", "second.bmp"}));
    EXPECT_EQ(namesIn(dir / "photos"), std::set<std::string>{"real.bmp"});
}

TEST_F(SavingThroughNames, DanglingLinkCreatesItsTarget)
{
    fs::create_directory(dir / "photos");
    fs::create_symlink(dir / "photos/later.bmp", dir / "link.bmp");
    save(dir / "link.bmp");
    EXPECT_TRUE(fs::is_symlink(dir / "link.bmp"));
    EXPECT_EQ(FileContent(dir / "photos/later.bmp"), New);
}

TEST_F(SavingThroughNames, DirectoriesAndLinkLoopsAreRefused)
{
    fs::create_directory(dir / "photos");
    fs::create_symlink("photos", dir / "to-directory");
    fs::create_symlink("loop-b", dir / "loop-a");
    fs::create_symlink("loop-a", dir / "loop-b");
    WriteContent(dir / "plain.bmp", Old);
    const struct {
        std::string name;
        int error;
    } cases[] = {
        {"photos", EISDIR}, {"photos/", EISDIR},     {"to-directory", EISDIR},
        {"loop-a", ELOOP},  {"plain.bmp/", ENOTDIR}, {"missing/", ENOENT},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorOfSaving(dir / c.name), c.error) << c.name;
    EXPECT_EQ(FileContent(dir / "plain.bmp"), Old);
    EXPECT_EQ(namesIn(dir.path()),
              (std::set<std::string>{"photos", "to-directory", "loop-a", "loop-b", "plain.bmp"}));
    EXPECT_TRUE(fs::is_empty(dir / "photos"));
}

TEST_F(SavingThroughNames, ReplacedFileKeepsItsModeAndOwner)
{
    WriteContent(dir / "private.bmp", Old);
    ASSERT_EQ(::chmod((dir / "private.bmp").c_str(), 0640), 0);
    // Only root can hand a file to another user; others keep their own.
    const uid_t owner = geteuid() == 0 ? 1234 : geteuid();
    const gid_t group = geteuid() == 0 ? 4321 : getegid();
    ASSERT_EQ(::chown((dir / "private.bmp").c_str(), owner, group), 0);
    save(dir / "private.bmp");
    struct stat status {};
    ASSERT_EQ(::stat((dir / "private.bmp").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(status.st_uid, owner);
    EXPECT_EQ(status.st_gid, group);
    EXPECT_EQ(FileContent(dir / "private.bmp"), New);
}

TEST_F(SavingThroughNames, ReadOnlyFileIsRefusedAndKept)
{
    WriteContent(dir / "kept.bmp", Old);
    ASSERT_EQ(::chmod((dir / "kept.bmp").c_str(), 0444), 0);
    EXPECT_EQ(errorOfSaving(dir / "kept.bmp"), EACCES);
    EXPECT_EQ(FileContent(dir / "kept.bmp"), Old);
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"kept.bmp"});
}

TEST_F(SavingThroughNames, CharacterDeviceIsWrittenIntoNotReplaced)
{
    struct stat before {};
    ASSERT_EQ(::stat("/dev/null", &before), 0);
    fs::create_symlink("/dev/null", dir / "sink.bmp");
    save("/dev/null");
    save(dir / "sink.bmp");
    struct stat after {};
    ASSERT_EQ(::stat("/dev/null", &after), 0);
    EXPECT_TRUE(S_ISCHR(after.st_mode));
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_TRUE(fs::is_symlink(dir / "sink.bmp"));
}

bool handledByDefault(int signal)
{
    struct sigaction current {};
    return ::sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_DFL;
}

// A signal in the middle of a save ends the process as before, but takes the
// temporary file with it and leaves the old file whole.
class SignalDuringASave : public testing::TestWithParam<int> {};

TEST_P(SignalDuringASave, RemovesTheTemporaryFileAndKeepsTheOldOne)
{
    if (!handledByDefault(GetParam()))
        GTEST_SKIP() << "the signal is ignored or handled here (by a sanitizer), and stays so";
    ScratchDirectory dir;
    WriteContent(dir / "out.bmp", Old);
    const pid_t child = fork();
    if (child == 0) {
        const rlimit noCoreDump{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCoreDump);
        SafeFileWriter writer((dir / "out.bmp").string());
        writer.Write(New);
        std::raise(GetParam());
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), GetParam());
    EXPECT_EQ(FileContent(dir / "out.bmp"), Old);
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"out.bmp"});
}

// Every signal whose default action ends the process and that a program may
// be sent: by the terminal, a closed pipe, a timer, a limit or a user.
INSTANTIATE_TEST_SUITE_P(Signals, SignalDuringASave,
                         testing::Values(SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGALRM,
                                         SIGUSR1, SIGUSR2, SIGVTALRM, SIGPROF, SIGXCPU, SIGPOLL,
                                         SIGPWR, SIGABRT, SIGRTMIN, SIGRTMAX, SIGSEGV, SIGBUS,
                                         SIGFPE, SIGILL),
                         [](const auto& info) {
                             const char* name = sigabbrev_np(info.param);
                             return name ? std::string(name) : "RT" + std::to_string(info.param);
                         });

// A fault of the program's own during a save leaves the temporary file: the
// memory that holds its name can no longer be trusted. The same signal sent
// removes it (above).
TEST(FaultDuringASave, LeavesTheFilesAlone)
{
    if (!handledByDefault(SIGSEGV))
        GTEST_SKIP() << "faults are handled here (by a sanitizer)";
    ScratchDirectory dir;
    WriteContent(dir / "out.bmp", Old);
    const pid_t child = fork();
    if (child == 0) {
        const rlimit noCoreDump{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCoreDump);
        SafeFileWriter writer((dir / "out.bmp").string());
        writer.Write(New);
        volatile int* nowhere = nullptr;
        *nowhere = 1;
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
    EXPECT_EQ(FileContent(dir / "out.bmp"), Old);
    EXPECT_EQ(namesIn(dir.path()).size(), 2u);
}

} // namespace
} // namespace orva
