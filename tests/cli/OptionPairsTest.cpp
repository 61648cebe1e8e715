// Every pair of the mixer's options, taken from its option table, run
// together on a tiny pair: each option at either end of what its row takes
// (an integer's range, its words, or a sample where the row cannot say), in
// each shape a command line takes (a mix of two files, of one file holding
// both views, a suggestion, a chart, a batch); and every option that takes a
// value given hostile ones. Whatever they ask, the program ends by itself
// with exit status 2 at most, leaves no temporary file and changes no input.
#include "cli/command/OptionTable.h"
#include "core/bmp/BmpWriter.h"
#include "tests/support/OptionSamples.h"
#include "tests/support/TestPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>

namespace orva {
namespace {

using namespace testing_support;
namespace fs = std::filesystem;

// The file names of each shape of command line.
std::vector<std::vector<std::string>> shapes(const Inputs& inputs)
{
    const std::string out = RunDirectory + "/out.png";
    // Two names without an OUT are a pair to --suggest, and a picture holding
    // both views with its OUT to a mix: the run's own copies of the pair.
    return {{inputs / "left.bmp", inputs / "right.bmp", out},
            {inputs / "both.mpo", out},
            {RunDirectory + "/left.bmp", RunDirectory + "/right.bmp"},
            {out},
            {"--batch", inputs / "batch", "--out", RunDirectory + "/results"}};
}

std::string quoted(const std::string& text)
{
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string replaced(std::string text, const std::string& directory)
{
    for (std::size_t at; (at = text.find(RunDirectory)) != std::string::npos;)
        text.replace(at, RunDirectory.size(), directory);
    return text;
}

#ifdef __SANITIZE_ADDRESS__
// The sanitizer's shadow memory cannot be capped: allocations are bounded instead.
const std::string Cap = "export ASAN_OPTIONS=\"$ASAN_OPTIONS:allocator_may_return_null=1:"
                        "max_allocation_size_mb=1024\"; ";
#else
const std::string Cap = "ulimit -v 4194304; ";
#endif

struct MixerRun {
    std::vector<std::string> arguments;
    // Whether the run's directory holds a FIFO, fed by a writer of its own.
    bool fifo = false;
};

// What a run left that it should not have; empty when nothing.
std::string faultsOf(const MixerRun& run, const Inputs& inputs)
{
    ScratchDirectory dir;
    std::string command;
    for (const std::string& argument : run.arguments)
        command += " " + quoted(replaced(argument, dir.path().string()));
    std::string setup = Cap;
    if (run.fifo) {
        const std::string fifo = (dir / "fifo").string();
        ::mkfifo(fifo.c_str(), 0600);
        // Fed once if the mixer opens it, given up after a while if not.
        setup += "(timeout 10 sh -c 'printf junk > " + fifo + "' </dev/null >/dev/null 2>&1 &); ";
    }
    fs::create_directory(dir / "empty");
    for (const std::string name : {"left.bmp", "right.bmp"})
        fs::copy_file(inputs.Path(name), dir / name);
    const std::string shell = "cd " + quoted(dir.path().string()) +
                              " && TMPDIR=" + quoted(dir.path().string()) + " && export TMPDIR; " +
                              setup + "timeout -s KILL 60 " + ORVA_MIX_PROGRAM + command +
                              " >stdout.txt 2>stderr.txt </dev/null";
    const int raw = std::system(shell.c_str());
    const int status = WIFSIGNALED(raw) ? 128 + WTERMSIG(raw) : WEXITSTATUS(raw);
    std::string faults;
    if (status > 2) {
        const std::vector<std::uint8_t> errors = FileContent(dir / "stderr.txt");
        faults += "exit status " + std::to_string(status) + ": " +
                  std::string(errors.begin(), errors.end());
    }
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir.path()))
        if (entry.path().filename().string().ends_with(".tmp"))
            faults += "left " + entry.path().filename().string() + "; ";
    return faults.empty() ? "" : command + ": " + faults;
}

// Runs every run on a few threads; the faults found, one a line.
std::string faultsOf(const std::vector<MixerRun>& runs, const Inputs& inputs)
{
    std::atomic<std::size_t> next = 0;
    std::mutex gathering;
    std::string faults;
    const auto work = [&] {
        for (std::size_t i; (i = next++) < runs.size();)
            if (const std::string found = faultsOf(runs[i], inputs); !found.empty()) {
                const std::lock_guard lock(gathering);
                faults += found + "\n";
            }
    };
    std::vector<std::jthread> threads;
    for (unsigned i = 0; i < std::clamp(std::thread::hardware_concurrency() / 2, 1u, 6u); ++i)
        threads.emplace_back(work);
    threads.clear();
    return faults;
}

TEST(OptionPairs, EveryPairOfOptionsEndsAtMostInARefusalAndLeavesNoTemporaryFile)
{
    const Inputs inputs;
    const auto before = inputs.Contents();
    const auto given = samples(inputs);
    std::vector<std::vector<GivenOption>> ends;
    for (const CommandOption& option : CommandOptions())
        ends.push_back(endsOf(option, given));
    // Each pair at its low ends and at its high ends.
    std::set<std::vector<std::string>> commands;
    for (const std::vector<std::string>& shape : shapes(inputs))
        for (std::size_t a = 0; a < ends.size(); ++a)
            for (std::size_t b = a + 1; b < ends.size(); ++b)
                for (const bool high : {false, true}) {
                    std::vector<std::string> arguments = high ? ends[a].back() : ends[a].front();
                    const GivenOption& other = high ? ends[b].back() : ends[b].front();
                    arguments.insert(arguments.end(), other.begin(), other.end());
                    arguments.insert(arguments.end(), shape.begin(), shape.end());
                    commands.insert(arguments);
                }
    std::vector<MixerRun> runs;
    for (const std::vector<std::string>& arguments : commands)
        runs.push_back({arguments});
    EXPECT_EQ(faultsOf(runs, inputs), "");
    EXPECT_EQ(inputs.Contents(), before);
}

TEST(OptionPairs, HostileValuesOfEveryOptionEndAtMostInARefusal)
{
    const Inputs inputs;
    const auto before = inputs.Contents();
    const std::vector<std::string> hostile = {
        "", std::string(100'000, '9'), "/dev/zero", RunDirectory + "/fifo", RunDirectory + "/empty",
        "-"};
    const std::vector<std::vector<std::string>> kinds = shapes(inputs);
    std::vector<MixerRun> runs;
    for (const CommandOption& option : CommandOptions()) {
        if (std::holds_alternative<CommandOption::Switch>(option.apply))
            continue;
        const bool optional = std::holds_alternative<CommandOption::OptionalText>(option.apply);
        for (const std::string& value : hostile)
            for (const std::vector<std::string>& shape : {kinds.front(), kinds.back()}) {
                // After the shape's own --batch and --out, which it then replaces.
                std::vector<std::string> arguments = shape;
                if (optional)
                    arguments.push_back(std::string(option.name) + "=" + value);
                else
                    arguments.insert(arguments.end(), {std::string(option.name), value});
                runs.push_back({arguments, value == RunDirectory + "/fifo"});
            }
    }
    EXPECT_EQ(faultsOf(runs, inputs), "");
    EXPECT_EQ(inputs.Contents(), before);
}

} // namespace
} // namespace orva
