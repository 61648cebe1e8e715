// The same bytes go every way the mixer reads a picture file: as a regular
// file and as a pipe, through the one opening route (BMP, PNG or JPEG told
// apart by their first bytes, EXIF orientation included), and as a stereo
// file (an MPO, or a picture cut in two side by side), each with its header
// claims checked before decoding. Each gives pictures or a FileError. The
// bytes are also asked whether they are a result of the mixer, as an
// existing OUT is before it is replaced.
// Anything else (a crash, a sanitizer report, another exception, a hang,
// memory far beyond what the bytes can hold) is a finding.
#include "core/files/FileError.h"
#include "core/picture/PictureRows.h"
#include "formats/PictureFiles.h"
#include "formats/mark/ResultMark.h"
#include "formats/stereo/StereoInput.h"

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <thread>

#include <sys/mman.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

void check(bool condition)
{
    if (!condition)
        std::abort();
}

template <typename Read> void read(Read readFile)
{
    try {
        readFile();
    } catch (const orva::FileError&) {
    }
}

void requirePictures(orva::StereoRows views)
{
    check(!orva::ReadAllRows(*views.left).Empty());
    check(!orva::ReadAllRows(*views.right).Empty());
}

std::string descriptorPath(int descriptor)
{
    return "/proc/self/fd/" + std::to_string(descriptor);
}

// A file in memory that holds each input in turn, seen both under its own
// name and under a name ending ".mpo".
struct InputFile {
    InputFile() : descriptor(::memfd_create("fuzz-input", 0))
    {
        check(descriptor >= 0);
        char folder[] = "/tmp/orva-fuzz-XXXXXX";
        check(::mkdtemp(folder) != nullptr);
        mpoName = (fs::path(folder) / "input.mpo").string();
        fs::create_symlink(descriptorPath(descriptor), mpoName);
        // A pipe's reader stops at the header's claim; its writer is then told so.
        std::signal(SIGPIPE, SIG_IGN);
    }
    ~InputFile() { fs::remove_all(fs::path(mpoName).parent_path()); }

    void Hold(std::span<const std::uint8_t> bytes) const
    {
        check(::ftruncate(descriptor, 0) == 0);
        check(::pwrite(descriptor, bytes.data(), bytes.size(), 0) == ssize_t(bytes.size()));
    }

    int descriptor;
    std::string mpoName;
};

// The bytes read from a pipe, as a command line's <(…) gives them.
void readFromPipe(std::span<const std::uint8_t> bytes)
{
    int ends[2];
    check(::pipe(ends) == 0);
    std::thread writer([&] {
        for (std::size_t at = 0; at < bytes.size();) {
            const ssize_t wrote = ::write(ends[1], bytes.data() + at, bytes.size() - at);
            if (wrote <= 0)
                break;
            at += std::size_t(wrote);
        }
        ::close(ends[1]);
    });
    read([&] { check(!orva::ReadPictureFile(descriptorPath(ends[0])).Empty()); });
    ::close(ends[0]);
    writer.join();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const InputFile file;
    const std::span<const std::uint8_t> bytes(data, size);
    file.Hold(bytes);
    const std::string path = descriptorPath(file.descriptor);
    read([&] { check(!orva::ReadPictureFile(path).Empty()); });
    read([&] { requirePictures(orva::OpenStereoInput({file.mpoName})); });
    read([&] {
        requirePictures(orva::OpenStereoInput({path, {}, orva::StereoLayout::SideBySide, true}));
    });
    readFromPipe(bytes);
    static_cast<void>(orva::MadeByMixer(path));
    return 0;
}
