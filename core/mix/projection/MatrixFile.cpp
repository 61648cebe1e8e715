#include "core/mix/projection/MatrixFile.h"

#include "core/files/FileError.h"
#include "core/mix/projection/LinearProjection.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orva {
namespace {

constexpr const char* OutputNames[] = {"red", "green", "blue"};

// Three rows of six numbers take a few hundred bytes; the rest is room for comments.
constexpr std::size_t LongestMatrixFile = 64 * 1024;

std::vector<std::string_view> wordsOf(std::string_view line)
{
    line = line.substr(0, line.find('#'));
    std::vector<std::string_view> words;
    constexpr std::string_view Blanks = " \t\r\f\v";
    for (std::size_t start = line.find_first_not_of(Blanks); start != std::string_view::npos;
         start = line.find_first_not_of(Blanks, start)) {
        const std::size_t end = std::min(line.find_first_of(Blanks, start), line.size());
        words.push_back(line.substr(start, end - start));
        start = end;
    }
    return words;
}

// Builds the matrix line by line, throwing FileError at the first fault.
class MatrixReader {
public:
    explicit MatrixReader(const std::string& fileName) : fileName_(fileName) {}

    void Read(int lineNumber, const std::vector<std::string_view>& words)
    {
        line_ = lineNumber;
        if (words.size() == 1 && (words[0] == "linear" || words[0] == "encoded")) {
            if (rows_ > 0 || valuesChosen_)
                fail("\"" + std::string(words[0]) +
                     "\" may stand once, before the rows of numbers");
            valuesChosen_ = true;
            given_.values = words[0] == "linear" ? MatrixValues::Linear : MatrixValues::Encoded;
            return;
        }
        if (rows_ == 3)
            fail("a fourth row; a matrix has three, for output red, green and blue");
        for (const std::string_view word : words)
            if (!isNumber(word))
                fail("\"" + std::string(word) + "\" is not a number");
        if (words.size() != 6)
            fail("expected six numbers, found " + std::to_string(words.size()));
        auto& row = given_.matrix[rows_];
        double size = 0;
        for (std::size_t i = 0; i < 6; ++i) {
            std::from_chars(words[i].data(), words[i].data() + words[i].size(), row[i]);
            size += std::abs(row[i]);
        }
        if (size > ExactCoefficientSumLimit())
            fail("the output " + std::string(OutputNames[rows_]) +
                 " row's numbers add up to more than " +
                 std::to_string(static_cast<int>(ExactCoefficientSumLimit())) +
                 " in absolute value, beyond what the mixer computes exactly");
        ++rows_;
    }

    GivenProjection Finish(int lastLine)
    {
        line_ = std::max(lastLine, 1);
        if (rows_ < 3)
            fail("expected three rows of six numbers (output red, green, blue), found " +
                 std::to_string(rows_));
        return given_;
    }

private:
    static bool isNumber(std::string_view word)
    {
        double value = 0;
        const char* end = word.data() + word.size();
        const auto [stop, error] = std::from_chars(word.data(), end, value);
        return error == std::errc{} && stop == end && std::isfinite(value);
    }

    [[noreturn]] void fail(const std::string& reason) const
    {
        throw FileError(fileName_, "line " + std::to_string(line_) + ": " + reason);
    }

    const std::string& fileName_;
    int line_ = 0;
    int rows_ = 0;
    bool valuesChosen_ = false;
    GivenProjection given_;
};

class Descriptor {
public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    ~Descriptor()
    {
        if (descriptor_ >= 0)
            ::close(descriptor_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return descriptor_; }

private:
    int descriptor_;
};

[[noreturn]] void failToRead(const std::string& path)
{
    throw FileError(path, std::strerror(errno), errno);
}

[[noreturn]] void refuseLongerThanAMatrix(const std::string& path)
{
    throw FileError(path, "longer than " + std::to_string(LongestMatrixFile / 1024) +
                              " KiB, too long for a matrix file of three rows of six numbers");
}

// The file's text, read no further than LongestMatrixFile. It is opened
// without waiting for a writer, so that a named pipe nobody writes into
// reads as empty rather than hanging; a pipe with a writer is then read as
// it comes.
std::string readMatrixText(const std::string& path)
{
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat status {};
    if (file.get() < 0 || ::fstat(file.get(), &status) != 0)
        failToRead(path);
    if (S_ISDIR(status.st_mode))
        throw FileError(path, std::strerror(EISDIR), EISDIR);
    if (S_ISREG(status.st_mode) && std::uint64_t(status.st_size) > LongestMatrixFile)
        refuseLongerThanAMatrix(path);
    if (::fcntl(file.get(), F_SETFL, 0) != 0)
        failToRead(path);
    std::string text(LongestMatrixFile + 1, '\0');
    std::size_t length = 0;
    while (length < text.size()) {
        const ssize_t got = ::read(file.get(), text.data() + length, text.size() - length);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            failToRead(path);
        if (got == 0)
            break;
        length += std::size_t(got);
    }
    if (length > LongestMatrixFile)
        refuseLongerThanAMatrix(path);
    text.resize(length);
    return text;
}

} // namespace

GivenProjection ParseMatrixText(std::string_view text, const std::string& fileName)
{
    MatrixReader reader(fileName);
    int lineNumber = 0;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        ++lineNumber;
        if (const auto words = wordsOf(text.substr(start, end - start)); !words.empty())
            reader.Read(lineNumber, words);
        start = end + 1;
    }
    return reader.Finish(lineNumber);
}

GivenProjection ReadMatrixFile(const std::string& path)
{
    return ParseMatrixText(readMatrixText(path), path);
}

} // namespace orva
