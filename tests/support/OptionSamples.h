#pragma once

// Sample values for every option of the mixer's option table, for the tests
// that walk the table: each option at either end of what its row takes (an
// integer's range, its words, or a sample where the row cannot say), and the
// tiny inputs they read.
#include "cli/command/OptionTable.h"
#include "core/bmp/BmpWriter.h"
#include "tests/support/JpegFixtures.h"
#include "tests/support/TestPictures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace orva::testing_support {

// Stands for the directory of the run in a value or a file name.
inline const std::string RunDirectory = "{run}";

// The inputs every run reads, made once.
class Inputs {
public:
    Inputs()
    {
        WriteBmpFile(NoisePicture(16, 12, 1), dir / "left.bmp");
        WriteBmpFile(NoisePicture(16, 12, 2), dir / "right.bmp");
        WriteContent(dir / "both.mpo", MakeMpo(NoisePicture(16, 12, 1), NoisePicture(16, 12, 2)));
        WriteBmpFile(NoisePicture(32, 12, 5), dir / "both.bmp");
        std::filesystem::create_directory(dir / "batch");
        WriteBmpFile(NoisePicture(16, 12, 1), dir / "batch" / "x_l.bmp");
        WriteBmpFile(NoisePicture(16, 12, 2), dir / "batch" / "x_r.bmp");
        WriteContent(dir / "batch" / "y.mpo",
                     MakeMpo(NoisePicture(16, 12, 3), NoisePicture(16, 12, 4)));
        write("dubois.txt", "0.456 0.500 0.176 -0.043 -0.088 -0.002\n"
                            "-0.040 -0.038 -0.016 0.378 0.734 -0.018\n"
                            "-0.015 -0.021 -0.005 -0.072 -0.113 1.226\n");
        // As heavy as a matrix may be.
        write("heavy.txt", "12 0 0 0 0 3\n0 -15 0 0 0 0\n2.5 2.5 2.5 2.5 2.5 -2.5\n");
    }
    std::string operator/(const std::string& name) const { return Path(name).string(); }
    std::filesystem::path Path(const std::string& name) const { return dir / name; }

    // Every file under the directory with its bytes.
    std::map<std::string, std::vector<std::uint8_t>> Contents() const
    {
        std::map<std::string, std::vector<std::uint8_t>> contents;
        for (const std::filesystem::directory_entry& entry :
             std::filesystem::recursive_directory_iterator(dir.path()))
            contents[entry.path().string()] =
                entry.is_regular_file() ? FileContent(entry.path()) : std::vector<std::uint8_t>{};
        return contents;
    }

private:
    void write(const std::string& name, const std::string& text) const
    {
        WriteContent(dir / name, std::vector<std::uint8_t>(text.begin(), text.end()));
    }
    ScratchDirectory dir;
};

// The two ends of what an option takes where its row cannot say: the words
// of a choice held in the row's own code, a file or a directory, a text of
// a form of its own.
inline std::map<std::string_view, std::vector<std::string>> samples(const Inputs& inputs)
{
    return {
        {"--matrix", {inputs / "dubois.txt", inputs / "heavy.txt"}},
        {"--ghost", {"50,50"}},
        {"--layout", {"sbs", "over-under"}},
        {"--output-layout", {"anaglyph", "wiggle"}},
        {"--crop", {"1:1", "2.39:1"}},
        {"--resize", {"1", "x65535"}},
        {"--chroma", {"444", "420"}},
        {"--converge", {"far", "none"}},
        {"--batch", {inputs / "batch"}},
        {"--out", {RunDirectory + "/results"}},
        {"--shard", {"1/1", "2/2"}},
    };
}

// An option as one run gives it: its arguments.
using GivenOption = std::vector<std::string>;

// The option at each end of what its row takes.
inline std::vector<GivenOption>
endsOf(const CommandOption& option,
       const std::map<std::string_view, std::vector<std::string>>& given)
{
    const std::string name(option.name);
    if (std::holds_alternative<CommandOption::Switch>(option.apply))
        return {{name}};
    if (const auto* integer = std::get_if<CommandOption::Integer>(&option.apply))
        return {{name, std::to_string(integer->range.lowest)},
                {name, std::to_string(integer->range.highest)}};
    std::vector<std::string> values;
    if (option.words) {
        const std::vector<std::string_view> words = option.words();
        values = {std::string(words.front()), std::string(words.back())};
    } else if (const auto found = given.find(option.name); found != given.end()) {
        values = found->second;
    }
    EXPECT_FALSE(values.empty()) << name << " needs a sample value in this test";
    std::vector<GivenOption> ends;
    if (std::holds_alternative<CommandOption::OptionalText>(option.apply)) {
        ends.push_back({name});
        for (const std::string& value : values)
            ends.push_back({name + "=" + value});
        return ends;
    }
    for (const std::string& value : values)
        ends.push_back({name, value});
    return ends;
}

} // namespace orva::testing_support
