// Parses fuzzed text as a matrix file. Text that is refused is refused with
// a FileError naming the file; a matrix that is taken mixes a row of widely
// spread pixels by every kernel this processor runs (or on encoded values)
// without fault, and every linear kernel gives the same bytes.
#include "core/files/FileError.h"
#include "core/mix/GammaTable.h"
#include "core/mix/projection/EncodedProjection.h"
#include "core/mix/projection/LinearProjection.h"
#include "core/mix/projection/MatrixFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

using Row = std::vector<std::uint8_t>;

constexpr int Pixels = 256;

// Every byte value in every channel of both views, in differing orders.
Row spreadRow(int step)
{
    Row row(3 * Pixels);
    for (int i = 0; i < 3 * Pixels; ++i)
        row[i] = static_cast<std::uint8_t>(i * step);
    return row;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    static const Row left = spreadRow(37), right = spreadRow(91);
    orva::GivenProjection given;
    try {
        given = orva::ParseMatrixText(text, "fuzzed.txt");
    } catch (const orva::FileError& error) {
        check(error.file() == "fuzzed.txt");
        return 0;
    }
    check(orva::RowsWithin(given.matrix, orva::ExactCoefficientSumLimit()));
    const orva::GammaTable gamma = orva::BuildGammaTable(0);
    if (given.values == orva::MatrixValues::Encoded) {
        Row out(3 * Pixels);
        orva::EncodedProjection(gamma, given.matrix)
            .MixRow(left.data(), right.data(), out.data(), Pixels);
        return 0;
    }
    std::vector<Row> results;
    for (const orva::LinearKernel kernel : orva::AvailableLinearKernels()) {
        Row out(3 * Pixels);
        orva::LinearProjection(gamma, given.matrix, kernel)
            .MixRow(left.data(), right.data(), out.data(), Pixels);
        results.push_back(out);
    }
    for (const Row& result : results)
        check(result == results.front());
    return 0;
}
