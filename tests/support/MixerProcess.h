#pragma once

// Runs the command-line mixer as a user would, for the tests of its exit
// status, its messages and the files it leaves.
#include "tests/support/TestPictures.h"

#include <cstdlib>
#include <string>
#include <sys/wait.h>

namespace orva::testing_support {

struct Outcome {
    int status;
    std::string errors;
    std::string output;
};

// shellSetup runs in the child's shell before the mixer replaces it, e.g. to set a limit.
inline Outcome runMixer(const std::string& arguments, const ScratchDirectory& dir,
                        const std::string& shellSetup = "")
{
    const std::string errorFile = (dir / "stderr.txt").string();
    const std::string outputFile = (dir / "stdout.txt").string();
    const std::string command = shellSetup + "exec " + std::string(ORVA_MIX_PROGRAM) + " " +
                                arguments + " 2>" + errorFile + " >" + outputFile;
    const int raw = std::system(command.c_str());
    const auto errors = FileContent(errorFile);
    const auto output = FileContent(outputFile);
    // A program ended by a signal has the shell's status for it, 128 + the signal.
    const int status = WIFSIGNALED(raw) ? 128 + WTERMSIG(raw) : WEXITSTATUS(raw);
    return {status, std::string(errors.begin(), errors.end()),
            std::string(output.begin(), output.end())};
}

} // namespace orva::testing_support
