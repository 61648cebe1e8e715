// Saves into a small fuzzed tree of files, links (to files, to directories,
// to nothing, to each other, to /dev/null) and directories, with a commit or
// an abandoned save. Whatever happens: no temporary file is left, every link
// and directory stays as it was, a failed or abandoned save changes no file,
// and a committed one changes only the file the name leads to, which then
// holds the bytes written, with its old permissions.
#include "core/files/SafeFileWriter.h"
#include "core/files/WriteError.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

void check(bool condition)
{
    if (!condition)
        std::abort();
}

// A fresh folder for each input, all under one removed when the run ends.
class Scratch {
public:
    Scratch()
    {
        std::string pattern = (fs::temp_directory_path() / "orva-fuzz-paths-XXXXXX").string();
        base_ = mkdtemp(pattern.data());
    }
    ~Scratch()
    {
        std::error_code ignored;
        fs::remove_all(base_, ignored);
    }
    fs::path fresh()
    {
        const fs::path root = base_ / "tree";
        std::error_code ignored;
        fs::remove_all(root, ignored);
        fs::create_directories(root / "sub");
        return root;
    }

private:
    fs::path base_;
};

constexpr std::array<const char*, 5> Names{"a", "b", "c", "sub/d", "sub/e"};

Bytes contentOf(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// What the tree holds, entry by entry, without following links.
struct Entry {
    fs::file_type type;
    std::string linkContent;
    Bytes content;
    fs::perms permissions;
    bool operator==(const Entry&) const = default;
};

std::map<std::string, Entry> snapshot(const fs::path& root)
{
    std::map<std::string, Entry> entries;
    for (const auto& item : fs::recursive_directory_iterator(root)) {
        const fs::file_status status = item.symlink_status();
        Entry entry{status.type(), {}, {}, status.permissions()};
        if (status.type() == fs::file_type::symlink)
            entry.linkContent = fs::read_symlink(item.path()).string();
        else if (status.type() == fs::file_type::regular)
            entry.content = contentOf(item.path());
        entries[item.path().lexically_relative(root).string()] = entry;
    }
    return entries;
}

void plant(FuzzedDataProvider& in, const fs::path& root)
{
    const fs::path path = root / in.PickValueInArray(Names);
    if (fs::exists(fs::symlink_status(path)))
        return;
    const std::string other = in.PickValueInArray(Names);
    switch (in.ConsumeIntegralInRange(0, 5)) {
    case 0: {
        std::ofstream(path, std::ios::binary) << in.ConsumeRandomLengthString(16);
        constexpr mode_t Modes[] = {0644, 0600, 0640, 0444, 0};
        ::chmod(path.c_str(), in.PickValueInArray(Modes));
        break;
    }
    case 1:
        fs::create_symlink(other, path); // relative to the link's own folder
        break;
    case 2:
        fs::create_symlink(root / other, path);
        break;
    case 3:
        fs::create_symlink("/dev/null", path);
        break;
    case 4:
        fs::create_symlink(root / "sub", path);
        break;
    default:
        fs::create_directory(path);
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Scratch scratch;
    FuzzedDataProvider in(data, size);
    const fs::path root = scratch.fresh();
    for (int planted = in.ConsumeIntegralInRange(0, 6); planted > 0; --planted)
        plant(in, root);
    std::string name = (root / in.PickValueInArray(Names)).string();
    if (in.ConsumeIntegralInRange(0, 7) == 0)
        name += '/';
    const bool commit = in.ConsumeIntegralInRange(0, 3) != 0;
    const std::string text = in.ConsumeRandomLengthString(64);
    const Bytes written(text.begin(), text.end());

    const auto before = snapshot(root);
    std::error_code loop; // a name that is a loop of links has no status
    const fs::file_status old = fs::status(name, loop);
    bool committed = false;
    try {
        orva::SafeFileWriter writer(name);
        writer.Write(written);
        if (commit) {
            writer.Commit();
            committed = true;
        }
    } catch (const orva::WriteError&) {
    }

    const auto after = snapshot(root);
    std::size_t changed = 0;
    for (const auto& [path, entry] : after) {
        check(fs::path(path).extension() != ".tmp");
        const auto old = before.find(path);
        if (old == before.end() || old->second == entry)
            continue;
        // Only a committed save changes anything, and only the content of a
        // regular file (or the file it created).
        check(committed && entry.type == fs::file_type::regular &&
              old->second.type == fs::file_type::regular &&
              entry.permissions == old->second.permissions);
        ++changed;
    }
    for (const auto& [path, entry] : before)
        check(after.count(path) == 1);
    check(changed + (after.size() - before.size()) <= 1);
    if (committed) {
        const fs::file_status now = fs::status(name, loop);
        check(!fs::is_regular_file(old) || now.permissions() == old.permissions());
        if (fs::is_regular_file(now))
            check(contentOf(name) == written);
    } else {
        check(after.size() == before.size());
    }
    return 0;
}
