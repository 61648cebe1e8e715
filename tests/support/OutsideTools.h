#pragma once

// The outside programs the tests take as oracles: exiftool, and Pillow run
// by Debian's own python3 (python3-pil).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace orva::testing_support {

// What a shell command prints on standard output; its errors are dropped.
inline std::string CommandOutput(const std::string& command)
{
    std::string output;
    if (FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r")) {
        char buffer[4096];
        for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            output.append(buffer, read);
        ::pclose(pipe);
    }
    return output;
}

inline std::string Exiftool(const std::string& arguments)
{
    return CommandOutput("exiftool " + arguments);
}

// What a Python script prints, given its source and its arguments (quoted
// for the shell), run from a file in folder.
inline std::string PythonOutput(const std::filesystem::path& folder, const std::string& script,
                                const std::string& arguments)
{
    const std::filesystem::path file = folder / "script.py";
    std::ofstream(file) << script;
    return CommandOutput("/usr/bin/python3 '" + file.string() + "' " + arguments);
}

} // namespace orva::testing_support
