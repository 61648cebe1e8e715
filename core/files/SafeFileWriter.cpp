#include "core/files/SafeFileWriter.h"

#include "core/files/WriteError.h"

#include <cerrno>
#include <filesystem>
#include <random>
#include <system_error>

namespace orva {
namespace {

std::string temporaryNameBeside(const std::string& path, unsigned attempt)
{
    static std::mt19937 generator{std::random_device{}()};
    const std::filesystem::path target(path);
    // The target's name is cut so that a name near the system's limit of 255
    // bytes still leaves room for the temporary one's dot, number and suffix.
    const std::string kept = target.filename().string().substr(0, 200);
    const std::string name = "." + kept + "." + std::to_string(generator() ^ attempt) + ".tmp";
    return (target.parent_path() / name).string();
}

} // namespace

SafeFileWriter::SafeFileWriter(std::string path) : path_(std::move(path))
{
    // "x" opens exclusively, so an existing file (or a link planted under the
    // temporary name) is never written through; it also gives the new file
    // the permissions any new file gets.
    for (unsigned attempt = 0; attempt < 16 && !file_; ++attempt) {
        temporaryPath_ = temporaryNameBeside(path_, attempt);
        file_ = std::fopen(temporaryPath_.c_str(), "wbx");
        if (!file_ && errno != EEXIST)
            break;
    }
    if (!file_)
        throw WriteError(path_, errno);
}

SafeFileWriter::~SafeFileWriter()
{
    if (file_)
        std::fclose(file_);
    if (!committed_)
        std::remove(temporaryPath_.c_str());
}

void SafeFileWriter::Write(std::span<const std::uint8_t> bytes)
{
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size())
        fail(errno ? errno : EIO);
}

void SafeFileWriter::Seek(std::uint64_t offset)
{
    if (fseeko(file_, static_cast<off_t>(offset), SEEK_SET) != 0)
        fail(errno);
}

void SafeFileWriter::Commit()
{
    std::FILE* file = file_;
    file_ = nullptr;
    if (std::fclose(file) != 0)
        fail(errno ? errno : EIO);
    std::error_code error;
    std::filesystem::rename(temporaryPath_, path_, error);
    if (error)
        fail(error.value());
    committed_ = true;
}

void SafeFileWriter::fail(int error)
{
    throw WriteError(path_, error);
}

} // namespace orva
