/*
 * Draws short labels from built-in bitmaps of digits, L and R straight into a picture's pixel
 * rows. ChartTextWidth gives the width for placing a label first, and DrawChartText then looks up
 * each character and paints its set blocks. Pixels between the blocks keep what the picture held,
 * and the whole text must fit inside it, since nothing here clips.
 */
#include "core/calibration/ChartLetters.h"

#include <array>
#include <cstdint>
#include <stdexcept>

namespace orva {
namespace {

constexpr int LetterWidth = 5;
constexpr int LetterHeight = 7;

// Each letter's rows, top first, the leftmost block in the highest of five bits.
using Letter = std::array<std::uint8_t, LetterHeight>;

constexpr std::array<Letter, 10> Digits{{
    {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}, // 0
    {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}, // 1
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}, // 2
    {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}, // 3
    {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}, // 4
    {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}, // 5
    {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}, // 6
    {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}, // 7
    {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}, // 8
    {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}, // 9
}};
constexpr Letter L{0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F};
constexpr Letter R{0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11};

const Letter& letterOf(char c)
{
    if (c >= '0' && c <= '9')
        return Digits[c - '0'];
    if (c == 'L')
        return L;
    if (c == 'R')
        return R;
    throw std::invalid_argument("The chart has no letter for this character.");
}

} // namespace

int ChartTextWidth(std::string_view text, int scale)
{
    // The gap after the last letter is taken off: two letters at scale 3 give 2 * 6 * 3 - 3 = 33
    // pixels. Empty text has no such gap, so it is answered apart.
    return text.empty() ? 0 : static_cast<int>(text.size()) * (LetterWidth + 1) * scale - scale;
}

void DrawChartText(TBitmap24& picture, int x, int y, int scale, std::string_view text,
                   const std::uint8_t (&colour)[3])
{
    for (const char c : text) {
        const Letter& letter = letterOf(c);
        for (int row = 0; row < LetterHeight * scale; ++row) {
            std::uint8_t* line = picture.Row(y + row);
            // Dividing by scale turns a pixel into its block. In the second row of 1, 0x0C is
            // 01100, so column block 1 shifts by 3 and finds a set bit.
            for (int column = 0; column < LetterWidth * scale; ++column)
                if (letter[row / scale] >> (LetterWidth - 1 - column / scale) & 1)
                    for (int byte = 0; byte < 3; ++byte)
                        line[3 * (x + column) + byte] = colour[byte];
        }
        x += (LetterWidth + 1) * scale;
    }
}

} // namespace orva
