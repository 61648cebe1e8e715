/*
 * Writes the fitted curves out as the text of a C++ source file, so that they can be compiled in
 * as constants. The text opens with a fixed head, goes on with braces nested as the arrays are, by
 * glasses, output and input with starts before slopes, and ends with the lookup function. Nothing
 * goes to disk here: the caller gets the whole text as a string.
 */
#include "tools/faithful/CurvesSource.h"

#include "core/mix/Glasses.h"

#include <sstream>

namespace orva {
namespace {

constexpr const char* OutputNames[] = {"red", "green", "blue"};
constexpr const char* InputNames[] = {"left red",  "left green",  "left blue",
                                      "right red", "right green", "right blue"};

void writeValues(std::ostream& out, const std::array<std::int16_t, 16>& values)
{
    // The outer brace opens the std::array and the inner one the plain array within it. The values
    // print as numbers because std::int16_t is no character type.
    out << "{{";
    for (std::size_t k = 0; k < values.size(); ++k)
        out << (k ? ", " : "") << values[k];
    out << "}}";
}

} // namespace

std::string FaithfulCurvesSource(const std::array<CurveProjectionSet, 3>& curves)
{
    std::ostringstream out;
    out << "// The faithful method's curves for each pair of glasses, fitted by\n"
           "// make-faithful-curves (tools/faithful/) to what the simulation in\n"
           "// simulation/ says each eye sees. Written by the program: make it again\n"
           "// rather than edit it (see docs/MIXER.md).\n"
           "#include \"core/mix/FaithfulCurves.h\"\n"
           "\n"
           "#include <array>\n"
           "\n"
           "namespace orva {\n"
           "namespace {\n"
           "\n"
           "// Each curve: its sixteen segments' starts, then their slopes.\n"
           "// clang-format off\n"
           "constexpr std::array<CurveProjectionSet, 3> Curves = {{\n";
    for (std::size_t g = 0; g < curves.size(); ++g) {
        // The name is found by position in AllGlasses, while the written FaithfulCurvesOf looks up
        // by the enum's value, so curves must follow both orders.
        out << "    // " << AllGlasses()[g].name << "\n    {{\n";
        for (int o = 0; o < 3; ++o) {
            out << "        // output " << OutputNames[o] << "\n        {{\n";
            for (int i = 0; i < 6; ++i) {
                out << "            // " << InputNames[i] << "\n            {";
                writeValues(out, curves[g][o][i].start);
                out << ",\n             ";
                writeValues(out, curves[g][o][i].slope);
                out << "},\n";
            }
            out << "        }},\n";
        }
        out << "    }},\n";
    }
    out << "}};\n"
           "// clang-format on\n"
           "\n"
           "} // namespace\n"
           "\n"
           "const CurveProjectionSet& FaithfulCurvesOf(Glasses glasses)\n"
           "{\n"
           "    return Curves[static_cast<std::size_t>(glasses)];\n"
           "}\n"
           "\n"
           "} // namespace orva\n";
    return out.str();
}

} // namespace orva
