// Which projection row kernels run here: the ones whose instructions the
// processor and the operating system offer, as /proc/cpuinfo lists them.
#include "core/mix/projection/ProjectionKernels.h"
#include "core/mix/projection/LinearProjection.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace orva {
namespace {

// The instruction sets the first processor's "flags" line names.
std::set<std::string> cpuFlags()
{
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::string line;
    while (std::getline(cpuinfo, line))
        if (line.rfind("flags", 0) == 0) {
            std::istringstream words(line.substr(line.find(':') + 1));
            return {std::istream_iterator<std::string>(words), {}};
        }
    return {};
}

TEST(ProjectionKernelTable, ThoseThatRunAreThoseTheProcessorOffers)
{
    const std::set<std::string> flags = cpuFlags();
    if (flags.empty())
        GTEST_SKIP() << "/proc/cpuinfo lists no x86 flags here";
    const bool avx512 =
        flags.count("avx512f") && flags.count("avx512bw") && flags.count("avx512vbmi");
    std::vector<LinearKernel> expected{LinearKernel::Portable};
    if (avx512)
        expected.push_back(LinearKernel::Avx512);
    EXPECT_EQ(AvailableLinearKernels(), expected);
    EXPECT_NO_THROW(RequireAvailable(LinearKernel::Portable));
    if (avx512)
        EXPECT_NO_THROW(RequireAvailable(LinearKernel::Avx512));
    else
        EXPECT_THROW(RequireAvailable(LinearKernel::Avx512), std::invalid_argument);
}

// The range every kernel holds is the portable kernel's, the narrower, and a
// matrix beyond it is refused naming that kernel, whatever runs here.
TEST(ProjectionKernelTable, HoldMatricesToTheNarrowestRange)
{
    EXPECT_EQ(ExactCoefficientSumLimit(), 15);
    EXPECT_EQ(CoefficientSumLimitOf(LinearKernel::Avx512), 127);
    ProjectionMatrix matrix{};
    matrix[1] = {3, 3, 3, 3, 3, 0.5};
    try {
        LinearProjection(BuildGammaTable(0), matrix);
        ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "A projection matrix's rows must each add up, in absolute value, "
                               "to at most 15: the portable row kernel is exact only that far.");
    }
}

} // namespace
} // namespace orva
