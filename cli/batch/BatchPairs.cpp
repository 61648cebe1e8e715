#include "cli/batch/BatchPairs.h"

#include "core/files/FileNames.h"
#include "formats/PictureFormats.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string_view>

namespace orva {
namespace {

struct EyeSuffix {
    std::string_view left;
    std::string_view right;
    bool ignoreCase;
};

// A single capital L or R only: a lower-case l or r ends too many ordinary words.
constexpr std::array<EyeSuffix, 3> EyeSuffixes{
    {{"_l", "_r", true}, {"-left", "-right", true}, {"L", "R", false}}};

// Only when something is left before the suffix to name the pair.
bool hasSuffix(std::string_view stem, std::string_view suffix, bool ignoreCase)
{
    if (stem.size() <= suffix.size())
        return false;
    return ignoreCase ? EndsWithIgnoringCase(stem, suffix) : stem.ends_with(suffix);
}

// A file that is a pair by itself, or one half of a pair; family is an
// index into EyeSuffixes, or -1 for a file on its own.
struct Part {
    std::string name;
    int family = -1;
    bool left = false;
    std::optional<StereoLayout> layout;
    bool squeezed = false;
};

Part onItsOwn(std::string_view name, std::optional<StereoLayout> layout, bool squeezed)
{
    Part part;
    part.name = name;
    part.layout = layout;
    part.squeezed = squeezed;
    return part;
}

Part halfOf(std::string_view name, int family, bool left)
{
    Part part;
    part.name = name;
    part.family = family;
    part.left = left;
    return part;
}

// The format of a picture the mixer reads by its name's extension, and the
// extension; nothing for any other name.
std::optional<std::pair<const PictureFormat*, std::string_view>>
pictureExtension(std::string_view file)
{
    const std::size_t dot = file.rfind('.');
    if (dot == std::string::npos || dot == 0)
        return std::nullopt;
    const std::string_view extension = file.substr(dot);
    for (const PictureFormat& format : PictureFormats())
        if (format.matchesHead || format.holdsBothViews)
            for (const std::string_view known : format.extensions)
                if (!known.empty() && EndsWithIgnoringCase(extension, known) &&
                    extension.size() == known.size())
                    return std::pair{&format, extension};
    return std::nullopt;
}

std::optional<Part> partOf(const std::string& file, const BatchNaming& naming)
{
    const auto picture = pictureExtension(file);
    if (!picture)
        return std::nullopt;
    const auto [format, extension] = *picture;
    const std::string_view stem = std::string_view(file).substr(0, file.size() - extension.size());
    if (format->openViews)
        return onItsOwn(stem, std::nullopt, false);
    if (format->viewsLayout)
        return onItsOwn(stem, format->viewsLayout, naming.squeezed);
    if (const StereoLayoutWord* hint = LayoutWordEnding(stem))
        return onItsOwn(stem.substr(0, stem.size() - hint->word.size() - 1), hint->layout,
                        hint->squeezed || naming.squeezed);
    if (naming.layout)
        return onItsOwn(stem, naming.layout, naming.squeezed);
    for (int family = 0; family < static_cast<int>(EyeSuffixes.size()); ++family) {
        const EyeSuffix& suffix = EyeSuffixes[family];
        for (const bool left : {true, false}) {
            const std::string_view ending = left ? suffix.left : suffix.right;
            if (hasSuffix(stem, ending, suffix.ignoreCase))
                return halfOf(stem.substr(0, stem.size() - ending.size()), family, left);
        }
    }
    return std::nullopt;
}

// The family of the halves that sit in a folder for each eye.
constexpr int TwinFolderFamily = static_cast<int>(EyeSuffixes.size());

struct TwinHalf {
    std::string key; // the number in the name, else the name without its extension
    bool left = false;
};

// A picture in a left/ or right/ folder (L/ and R/ too, in any letter case).
std::optional<TwinHalf> twinHalfOf(std::string_view file)
{
    const std::size_t slash = file.find('/');
    if (slash == std::string_view::npos || file.find('/', slash + 1) != std::string_view::npos)
        return std::nullopt;
    const std::optional<bool> left = EyeOfFolder(file.substr(0, slash));
    if (!left)
        return std::nullopt;
    const std::string_view name = file.substr(slash + 1);
    const auto picture = pictureExtension(name);
    if (!picture || picture->first->holdsBothViews || name.size() == picture->second.size())
        return std::nullopt;
    const std::string_view stem = name.substr(0, name.size() - picture->second.size());
    // Twin cameras number their pictures alike but may name them apart.
    const std::size_t end = stem.find_last_of("0123456789");
    TwinHalf half{std::string(stem), *left};
    if (end != std::string_view::npos) {
        const std::size_t start = stem.find_last_not_of("0123456789", end) + 1;
        const std::size_t first = stem.find_first_not_of('0', start);
        half.key = "#" + std::string(first > end ? "0" : stem.substr(first, end + 1 - first));
    }
    return half;
}

std::string stemOf(std::string_view file)
{
    const std::string_view name = file.substr(file.find('/') + 1);
    return std::string(name.substr(0, name.rfind('.')));
}

std::string filesOf(const BatchPair& pair)
{
    return pair.left == pair.right ? pair.left : pair.left + " and " + pair.right;
}

std::string listed(const std::vector<std::string>& files)
{
    std::string text;
    for (const std::string& file : files)
        text += (text.empty() ? "" : ", ") + file;
    return text;
}

struct Halves {
    std::vector<std::string> left, right;
};

BatchPair pairOf(const std::string& name, const Halves& halves)
{
    BatchPair pair;
    pair.name = name;
    if (halves.left.size() > 1)
        pair.problem = "more than one left picture: " + listed(halves.left);
    else if (halves.right.size() > 1)
        pair.problem = "more than one right picture: " + listed(halves.right);
    else if (halves.left.empty())
        pair.problem = "no left picture for " + halves.right.front();
    else if (halves.right.empty())
        pair.problem = "no right picture for " + halves.left.front();
    if (!halves.left.empty())
        pair.left = halves.left.front();
    if (!halves.right.empty())
        pair.right = halves.right.front();
    return pair;
}

// Fails every pair whose result another pair would write too: which of them
// was meant cannot be told.
void failSharedResults(std::vector<BatchPair>& pairs)
{
    std::map<std::string, std::vector<BatchPair*>> writers;
    for (BatchPair& pair : pairs)
        if (pair.problem.empty())
            writers[pair.output].push_back(&pair);
    for (auto& [output, sharing] : writers) {
        if (sharing.size() < 2)
            continue;
        std::string problem = std::to_string(sharing.size()) + " pairs would write " + output;
        for (const BatchPair* pair : sharing)
            problem += (pair == sharing.front() ? ": " : "; ") + filesOf(*pair);
        for (BatchPair* pair : sharing)
            pair->problem = problem;
    }
}

void failResultsOverPictures(std::vector<BatchPair>& pairs, const std::set<std::string>& pictures)
{
    for (BatchPair& pair : pairs)
        if (pair.problem.empty() && pictures.contains(pair.output))
            pair.problem = "its result " + pair.output + " would overwrite the picture " +
                           pair.output + " of this run";
}

} // namespace

std::optional<bool> EyeOfFolder(std::string_view name)
{
    for (const bool left : {true, false})
        for (const std::string_view folder : {left ? "left" : "right", left ? "l" : "r"})
            if (name.size() == folder.size() && EndsWithIgnoringCase(name, folder))
                return left;
    return std::nullopt;
}

std::vector<std::string> UnpairedPictures(const std::vector<std::string>& names,
                                          const BatchNaming& naming)
{
    std::vector<std::string> unpaired;
    for (const std::string& name : names)
        if (pictureExtension(name) && !twinHalfOf(name) &&
            (name.find('/') != std::string::npos || !partOf(name, naming)))
            unpaired.push_back(name);
    std::sort(unpaired.begin(), unpaired.end());
    return unpaired;
}

std::vector<BatchPair> PairBatchFiles(const std::vector<std::string>& names,
                                      const BatchNaming& naming)
{
    std::vector<std::string> files = names;
    std::sort(files.begin(), files.end());
    std::vector<BatchPair> pairs;
    std::map<std::pair<int, std::string>, Halves> halves;
    std::set<std::string> pictures;
    for (const std::string& file : files) {
        if (const std::optional<TwinHalf> twin = twinHalfOf(file)) {
            Halves& both = halves[{TwinFolderFamily, twin->key}];
            (twin->left ? both.left : both.right).push_back(file);
            pictures.insert(file);
            continue;
        }
        if (file.find('/') != std::string::npos)
            continue;
        const std::optional<Part> part = partOf(file, naming);
        if (!part)
            continue;
        pictures.insert(file);
        if (part->family < 0) {
            BatchPair& pair = pairs.emplace_back();
            pair.name = part->name;
            pair.left = pair.right = file;
            pair.layout = part->layout;
            pair.squeezed = part->squeezed;
            continue;
        }
        Halves& both = halves[{part->family, part->name}];
        (part->left ? both.left : both.right).push_back(file);
    }
    for (const auto& [key, both] : halves) {
        BatchPair& pair = pairs.emplace_back(pairOf(key.second, both));
        if (key.first == TwinFolderFamily)
            pair.name = stemOf(both.left.empty() ? both.right.front() : both.left.front());
    }
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const BatchPair& a, const BatchPair& b) { return a.name < b.name; });
    for (BatchPair& pair : pairs)
        pair.output = pair.name + naming.outputExtension;
    failSharedResults(pairs);
    if (naming.outputBesideInputs)
        failResultsOverPictures(pairs, pictures);
    return pairs;
}

} // namespace orva
