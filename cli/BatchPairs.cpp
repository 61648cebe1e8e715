/*
 * Turns the files of one directory into a name-ordered list of stereo pairs. An MPO file becomes a
 * pair at once; other pictures are gathered by the stem left after their eye suffix is cut off,
 * and become pairs once all files are seen. Pairs that cannot be mixed stay in the list with a
 * problem text, while pictures without an eye suffix are left out.
 */
#include "cli/BatchPairs.h"

#include "core/files/FileNames.h"
#include "formats/PictureFiles.h"

#include <algorithm>
#include <array>
#include <map>

namespace orva {
namespace {

constexpr std::array<const char*, 4> PictureExtensions{".bmp", ".png", ".jpg", ".jpeg"};

bool isPicture(const std::filesystem::path& path)
{
    const std::string name = path.filename().string();
    return std::any_of(
        PictureExtensions.begin(), PictureExtensions.end(),
        [&](const char* extension) { return EndsWithIgnoringCase(name, extension); });
}

struct EyeSuffix {
    std::string left;
    std::string right;
    bool ignoreCase;
};

// A single capital L or R only: a lower-case l or r ends too many ordinary words.
const std::array<EyeSuffix, 3> EyeSuffixes{
    {{"_l", "_r", true}, {"-left", "-right", true}, {"L", "R", false}}};

// Only when something is left before the suffix to name the pair.
bool endsWith(const std::string& stem, const std::string& suffix, bool ignoreCase)
{
    // A file named just L.jpg is refused here, as its pair would have an empty name.
    if (stem.size() <= suffix.size())
        return false;
    return ignoreCase ? EndsWithIgnoringCase(stem, suffix) : stem.ends_with(suffix);
}

} // namespace

std::vector<BatchPair> FindBatchPairs(const std::filesystem::path& directory)
{
    struct Halves {
        std::filesystem::path left, right;
    };
    std::map<std::string, Halves> halves;
    std::vector<BatchPair> pairs;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    // Directory order is unspecified; sorting makes the outcome the same on every run.
    std::sort(files.begin(), files.end());

    for (const std::filesystem::path& file : files) {
        const std::string stem = file.stem().string();
        // Both views are in the one file, so it stands as left and right alike.
        if (IsMpoName(file.string())) {
            pairs.push_back({stem, file, file, {}});
            continue;
        }
        if (!isPicture(file))
            continue;
        for (const EyeSuffix& suffix : EyeSuffixes) {
            const bool left = endsWith(stem, suffix.left, suffix.ignoreCase);
            const bool right = endsWith(stem, suffix.right, suffix.ignoreCase);
            if (!left && !right)
                continue;
            // IMG_01L has 7 characters and a suffix of 1, so the pair is named IMG_01.
            const std::size_t cut = stem.size() - (left ? suffix.left : suffix.right).size();
            // The key leaves out the suffix, so x_l.jpg and xR.jpg meet in one entry. An entry is
            // created only when a half is stored, so at least one side is set.
            Halves& pair = halves[stem.substr(0, cut)];
            (left ? pair.left : pair.right) = file;
            break;
        }
    }
    for (const auto& [name, pair] : halves) {
        std::string problem;
        if (pair.left.empty())
            problem = "no left picture for " + pair.right.filename().string();
        else if (pair.right.empty())
            problem = "no right picture for " + pair.left.filename().string();
        pairs.push_back({name, pair.left, pair.right, problem});
    }
    // Stable, so that among equal names an MPO pair, added earlier, stays ahead of one made of two
    // files and is the one kept below. Sorting also puts equal names side by side, which the
    // comparison with the previous pair relies on.
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const BatchPair& a, const BatchPair& b) { return a.name < b.name; });
    // x_l.jpg, x_r.jpg and x.mpo would all be mixed into x.bmp: only the first is.
    for (std::size_t i = 1; i < pairs.size(); ++i)
        if (pairs[i].name == pairs[i - 1].name && pairs[i].problem.empty())
            pairs[i].problem = "another pair has the same name";
    return pairs;
}

} // namespace orva
