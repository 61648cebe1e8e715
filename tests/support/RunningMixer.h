#pragma once

// Runs the command-line mixer in the background, for tests that act on it
// while it runs: stop it half-way, send it a signal, change its files.
#include "tests/support/TestPictures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace orva::testing_support {

// The names of the temporary files of saves in directory and below.
inline std::vector<std::string> temporaryFilesIn(const std::filesystem::path& directory)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(directory)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with('.') && name.ends_with(".tmp"))
            names.push_back(name);
    }
    return names;
}

// Waits until ready holds; fails after a minute, which no healthy run comes near.
inline ::testing::AssertionResult waitUntil(const std::function<bool()>& ready)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!ready()) {
        if (std::chrono::steady_clock::now() > deadline)
            return ::testing::AssertionFailure() << "the mixer never got there";
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return ::testing::AssertionSuccess();
}

// Replaces the child with the mixer, without core dumps, its standard error
// into errors and its standard output into output when that is open.
[[noreturn]] inline void execMixer(const std::vector<std::string>& arguments,
                                   const std::filesystem::path& errors, int output = -1)
{
    const rlimit noCoreDump{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCoreDump);
    const int errorFile = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(errorFile, STDERR_FILENO);
    if (output >= 0)
        ::dup2(output, STDOUT_FILENO);
    std::vector<char*> argv{const_cast<char*>(ORVA_MIX_PROGRAM)};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    ::execv(ORVA_MIX_PROGRAM, argv.data());
    _exit(127);
}

inline pid_t startMixer(const std::vector<std::string>& arguments,
                        const std::filesystem::path& errors, int output = -1)
{
    const pid_t child = ::fork();
    if (child == 0)
        execMixer(arguments, errors, output);
    return child;
}

inline int waitForExit(pid_t child)
{
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

// One try at the mix of left.bmp and right.bmp in dir into out.png, stopped
// while its result is half written; nothing when the mix ended first.
inline std::optional<pid_t> tryToStopHalfWay(const ScratchDirectory& dir)
{
    const pid_t mixer = startMixer(
        {(dir / "left.bmp").string(), (dir / "right.bmp").string(), (dir / "out.png").string()},
        dir / "stderr.txt");
    int status = 0;
    bool ended = false;
    waitUntil([&] {
        ended = ::waitpid(mixer, &status, WNOHANG) != 0;
        return ended || !temporaryFilesIn(dir.path()).empty();
    });
    if (ended)
        return std::nullopt;
    ::kill(mixer, SIGSTOP);
    ::waitpid(mixer, &status, WUNTRACED);
    if (WIFSTOPPED(status) && !temporaryFilesIn(dir.path()).empty())
        return mixer;
    ::kill(mixer, SIGKILL);
    ::waitpid(mixer, &status, 0);
    return std::nullopt;
}

// The mix of left.bmp and right.bmp in dir into out.png, stopped while its
// result is half written, tried a few times over should it end first; the
// pair must be large enough to take a while.
inline std::optional<pid_t> mixStoppedHalfWay(const ScratchDirectory& dir)
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        std::filesystem::remove(dir / "out.png");
        if (const std::optional<pid_t> mixer = tryToStopHalfWay(dir))
            return mixer;
    }
    return std::nullopt;
}

} // namespace orva::testing_support
