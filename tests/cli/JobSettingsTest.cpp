// The settings a job is recorded with (the batch record, --suggest --json)
// come from the option table: any option that changes a result changes them.
// Found by walking the table, not by a list: each option at either end of
// what it takes, in each shape of command line it goes with, is mixed on a
// tiny pair, and wherever the result differs from the one without it, the
// job's settings must differ too.
#include "cli/batch/BatchRecord.h"
#include "cli/command/CommandLine.h"
#include "tests/support/OptionSamples.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace orva {
namespace {

using namespace testing_support;

std::vector<std::uint8_t> resultOf(const std::vector<std::string>& arguments,
                                   const ScratchDirectory& dir)
{
    std::string command = std::string(ORVA_MIX_PROGRAM) + " --overwrite";
    for (const std::string& argument : arguments)
        command += " '" + argument + "'";
    const std::filesystem::path out = dir / "out.png";
    std::filesystem::remove(out);
    const int status = std::system((command + " '" + out.string() + "' 2>/dev/null").c_str());
    return status == 0 ? FileContent(out) : std::vector<std::uint8_t>{};
}

TEST(JobSettings, EveryOptionThatChangesAResultChangesTheSettings)
{
    const Inputs inputs;
    const auto given = samples(inputs);
    struct Case {
        std::vector<std::string> arguments;
        std::vector<std::string> base;
    };
    std::vector<Case> cases;
    const std::vector<std::vector<std::string>> shapes = {
        {inputs / "left.bmp", inputs / "right.bmp"}, {inputs / "both.mpo"}, {inputs / "both.bmp"}};
    for (const CommandOption& option : CommandOptions())
        for (const GivenOption& end : endsOf(option, given))
            for (const std::vector<std::string>& shape : shapes) {
                // The one-picture shape needs a layout; --layout gives its own.
                std::vector<std::string> base = shape;
                if (shape.size() == 1 && shape[0].ends_with(".bmp") && option.name != "--layout")
                    base.insert(base.begin(), {"--layout", "sbs"});
                std::vector<std::string> arguments = end;
                arguments.insert(arguments.end(), base.begin(), base.end());
                cases.push_back({arguments, base});
            }

    std::atomic<std::size_t> next = 0;
    std::mutex gathering;
    std::string faults;
    const auto work = [&] {
        const ScratchDirectory dir;
        for (std::size_t i; (i = next++) < cases.size();) {
            const Case& test = cases[i];
            MixCommand with, without;
            try {
                std::vector<std::string> named = test.arguments, plain = test.base;
                named.push_back("out.png");
                plain.push_back("out.png");
                with = ParseCommandLine(named);
                without = ParseCommandLine(plain);
            } catch (const UsageError&) {
                continue;
            }
            if (with.kind != CommandKind::Mix)
                continue;
            const auto changed = resultOf(test.arguments, dir);
            if (changed.empty() || changed == resultOf(test.base, dir))
                continue;
            if (SettingsLine(with.job) == SettingsLine(without.job)) {
                const std::lock_guard lock(gathering);
                for (const std::string& argument : test.arguments)
                    faults += argument + " ";
                faults += "changes the result but not the settings\n";
            }
        }
    };
    std::vector<std::jthread> threads;
    for (unsigned i = 0; i < std::clamp(std::thread::hardware_concurrency() / 2, 1u, 6u); ++i)
        threads.emplace_back(work);
    threads.clear();
    EXPECT_EQ(faults, "");
}

// The settings read as the options that would give them.
TEST(JobSettings, ReadAsTheOptionsThatGiveThem)
{
    const MixCommand command = ParseCommandLine(
        {"--ghost", "--depth", "3", "--crop", "16:9", "--converge", "near", "pair.mpo", "o.jpg"});
    EXPECT_EQ(SettingsLine(command.job),
              "--mode dubois --glasses red-cyan --ghost --depth 3 --updown 0 --red 0 --green 0 "
              "--blue 0 --gamma 0 --output-format jpeg --output-layout anaglyph --crop 16:9 "
              "--quality 92 --chroma 444 --align --converge near");
}

} // namespace
} // namespace orva
