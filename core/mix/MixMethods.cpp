#include "core/mix/MixMethods.h"

#include "core/mix/KeyedTable.h"

#include <algorithm>

namespace orva {
namespace {

constexpr auto Methods = std::to_array<MixMethod>({
    {TMixMode::mmColour, {"colour", "color"}, MixKernel::Colour, true, {}},
    {TMixMode::mmMono, {"mono"}, MixKernel::Mono, false, {}},
    {TMixMode::mmHalfColour, {"half"}, MixKernel::HalfColour, true, {}},
    {TMixMode::mmDubois, {"dubois"}, MixKernel::Projection, false, {}},
    // Its curve is tuned to the red filter's share of the light.
    {TMixMode::mmOptimised,
     {"optimised", "optimized"},
     MixKernel::OptimisedRed,
     true,
     Glasses::RedCyan},
    {TMixMode::mmFaithful, {"faithful"}, MixKernel::Curves, false, {}},
});

static_assert(InKeyOrder(Methods, &MixMethod::mode),
              "MixMethodOf finds a method at its mode's index");

} // namespace

std::span<const MixMethod> MixMethods()
{
    return Methods;
}

const MixMethod& MixMethodOf(TMixMode mode)
{
    return RowOfKey(Methods, mode);
}

const MixMethod* FindMixMethod(std::string_view name)
{
    const auto found = std::find_if(Methods.begin(), Methods.end(), [name](const MixMethod& m) {
        return !name.empty() && (m.names[0] == name || m.names[1] == name);
    });
    return found == Methods.end() ? nullptr : &*found;
}

std::vector<std::string_view> MixMethodNames()
{
    std::vector<std::string_view> names;
    for (const MixMethod& method : Methods)
        names.push_back(method.names[0]);
    return names;
}

} // namespace orva
