// The text form of a projection matrix: what a good file gives, and each kind
// of fault named with its file and line.
#include "core/mix/projection/MatrixFile.h"
#include "core/files/FileError.h"

#include <gtest/gtest.h>

#include <string>

namespace orva {
namespace {

TEST(MatrixFile, ReadsRowsCommentsAndTheKindOfValues)
{
    const GivenProjection encoded = ParseMatrixText("# FFmpeg's weights\n"
                                                    "\n"
                                                    "  encoded   # on stored values\n"
                                                    "1 0 0 0 0 0\n"
                                                    "0\t-0.25 0 0 1.25 0   # green\r\n"
                                                    "0 0 0 0 0 1e-1\n",
                                                    "m.txt");
    EXPECT_EQ(encoded.values, MatrixValues::Encoded);
    EXPECT_EQ(
        encoded.matrix,
        (ProjectionMatrix{{{1, 0, 0, 0, 0, 0}, {0, -0.25, 0, 0, 1.25, 0}, {0, 0, 0, 0, 0, 0.1}}}));
    EXPECT_EQ(ParseMatrixText("1 0 0 0 0 0\n0 1 0 0 0 0\n0 0 1 0 0 0", "m.txt").values,
              MatrixValues::Linear);
    EXPECT_EQ(ParseMatrixText("linear\n1 0 0 0 0 0\n0 1 0 0 0 0\n0 0 1 0 0 0\n", "m.txt").values,
              MatrixValues::Linear);
}

TEST(MatrixFile, NamesTheFileAndTheLineOfEachFault)
{
    const std::string Row = "0 0 0 0 0 1\n";
    const struct {
        std::string text;
        const char* reason;
    } cases[] = {
        {Row + "# two\n1 2 3 4 5\n" + Row, "line 3: expected six numbers, found 5"},
        {Row + "1 2 3 4 5 6 7\n" + Row, "line 2: expected six numbers, found 7"},
        {Row + Row + "0 0 x 0 0 1\n", "line 3: \"x\" is not a number"},
        {"0 0 0 0 0 1,\n", "line 1: \"1,\" is not a number"},
        {"0 0 0 0 0 nan\n", "line 1: \"nan\" is not a number"},
        {Row + Row + Row + Row, "line 4: a fourth row; a matrix has three, for output red, "
                                "green and blue"},
        {Row + "encoded\n" + Row + Row,
         "line 2: \"encoded\" may stand once, before the rows of numbers"},
        {"linear\nencoded\n" + Row + Row + Row,
         "line 2: \"encoded\" may stand once, before the rows of numbers"},
        {Row + Row + "\n# end\n",
         "line 4: expected three rows of six numbers (output red, green, blue), found 2"},
        {"", "line 1: expected three rows of six numbers (output red, green, blue), found 0"},
        {Row + "8 0 0 0 0 -7.5\n" + Row,
         "line 2: the output green row's numbers add up to more than 15 in absolute value, "
         "beyond what the mixer computes exactly"},
    };
    for (const auto& c : cases) {
        try {
            ParseMatrixText(c.text, "m.txt");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const FileError& error) {
            EXPECT_EQ(error.file(), "m.txt");
            EXPECT_STREQ(error.what(), c.reason) << c.text;
        }
    }
}

TEST(MatrixFile, AMissingFileIsAFileError)
{
    try {
        ReadMatrixFile("/nonexistent/m.txt");
        FAIL() << "read";
    } catch (const FileError& error) {
        EXPECT_EQ(error.file(), "/nonexistent/m.txt");
        EXPECT_STREQ(error.what(), "No such file or directory");
    }
}

} // namespace
} // namespace orva
