// Measured XYZ values of display primaries, without glasses and through each
// filter of a pair of red/cyan glasses. The numbers are as published with the
// open "anaglyph" project of M. Brown (github.com/mbrown1413/anaglyph, file
// color_tools.c): the LCD's at commit 0d0c523, from Z. Zhang and D. F.
// McAllister, "A uniform metric for anaglyph calculation", Proc. SPIE 6055
// (2006); the CRT's at commit 7e85068, from W. R. Sanders and D. F.
// McAllister, "Producing anaglyphs from synthetic images", Proc. SPIE 5006
// (2003). Rows are X, Y, Z; columns the red, green and blue primary.
#include "simulation/DisplayThroughGlasses.h"

namespace orva {

DisplayThroughGlasses MeasuredRedCyanLcd()
{
    return {
        .display = {{{0.4243, 0.3105, 0.1657}, {0.2492, 0.6419, 0.1089}, {0.0265, 0.1225, 0.8614}}},
        .left = {{{0.1840, 0.0179, 0.0048}, {0.0876, 0.0118, 0.0018}, {0.0005, 0.0012, 0.0159}}},
        .right = {{{0.0153, 0.1092, 0.1171}, {0.0176, 0.3088, 0.0777}, {0.0201, 0.1016, 0.6546}}}};
}

DisplayThroughGlasses MeasuredRedCyanCrt()
{
    return {.display = {{{11.6638, 8.3959, 4.65843},
                         {7.10807, 16.6845, 2.45008},
                         {0.527874, 3.79124, 24.0604}}},
            .left = {{{5.42327, 0.807004, 0.047325},
                      {2.70972, 0.50201, 0.0250529},
                      {0.0000550941, 0.000411221, 0.00240686}}},
            .right = {{{0.180431, 1.6395, 2.00309},
                       {0.448214, 6.31551, 1.35757},
                       {0.289201, 2.3925, 11.062}}}};
}

} // namespace orva
