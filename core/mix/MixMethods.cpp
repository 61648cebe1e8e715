#include "core/mix/MixMethods.h"

#include <algorithm>
#include <cstddef>

namespace orva {
namespace {

// Dubois's least-squares projections, fitted to each pair of filters as the
// simulation in simulation/ gives them, which a test holds them to
// (docs/GLASSES.md).
constexpr MatricesByGlasses DuboisMatrices{{
    // Red/cyan.
    ProjectionMatrix{{{0.456100, 0.500484, 0.176381, -0.0434706, -0.0879388, -0.00155529},
                      {-0.0400822, -0.0378246, -0.0157589, 0.378476, 0.73364, -0.0184503},
                      {-0.0152161, -0.0205971, -0.00546856, -0.0721527, -0.112961, 1.2264}}},
    // Green/magenta.
    ProjectionMatrix{{{-0.062, -0.158, -0.039, 0.529, 0.705, 0.024},
                      {0.284, 0.668, 0.143, -0.016, -0.015, -0.065},
                      {-0.015, -0.027, 0.021, 0.009, 0.075, 0.937}}},
    // Amber/blue.
    ProjectionMatrix{{{1.062, -0.205, 0.299, -0.016, -0.123, -0.017},
                      {-0.026, 0.908, 0.068, 0.006, 0.062, -0.017},
                      {-0.038, -0.173, 0.022, 0.094, 0.185, 0.911}}},
}};

// Each row's mode is its index: the methods the code names by a TMixMode
// enumerator keep their places, and a new one goes at the end.
constexpr auto Methods = [] {
    auto methods = std::to_array<MixMethod>({
        {{"colour", "color"}, MixKernel::Colour, true},
        {{"mono"}, MixKernel::Mono, false},
        {{"half"}, MixKernel::HalfColour, true},
        {{"dubois"}, MixKernel::Projection, false, {}, DuboisMatrices},
        // Its curve is tuned to the red filter's share of the light.
        {{"optimised", "optimized"}, MixKernel::OptimisedRed, true, Glasses::RedCyan},
        {{"faithful"}, MixKernel::Curves, false},
    });
    for (std::size_t i = 0; i < methods.size(); ++i)
        methods[i].mode = static_cast<TMixMode>(i);
    return methods;
}();

constexpr bool everyMatrixGoesWithItsKernel()
{
    for (const MixMethod& method : Methods) {
        const bool projects = method.kernel == MixKernel::Projection;
        const bool hasMatrix = std::any_of(method.matrices.begin(), method.matrices.end(),
                                           [](const auto& matrix) { return matrix.has_value(); });
        if (projects != hasMatrix || (projects && method.onlyFor))
            return false;
    }
    return true;
}

static_assert(everyMatrixGoesWithItsKernel(),
              "a method that projects has a matrix for each pair it is made for, and only it");

} // namespace

std::span<const MixMethod> MixMethods()
{
    return Methods;
}

const MixMethod& MixMethodOf(TMixMode mode)
{
    return Methods.at(static_cast<std::size_t>(mode));
}

bool IsMadeFor(const MixMethod& method, Glasses glasses)
{
    if (method.kernel == MixKernel::Projection)
        return method.matrices[static_cast<std::size_t>(glasses)].has_value();
    return !method.onlyFor || *method.onlyFor == glasses;
}

std::string GlassesMadeFor(const MixMethod& method)
{
    std::string names;
    for (const GlassesFilters& filters : AllGlasses()) {
        if (!IsMadeFor(method, filters.glasses))
            continue;
        if (!names.empty())
            names += " or ";
        names += filters.name;
    }
    return names;
}

const ProjectionMatrix& MatrixOf(const MixMethod& method, Glasses glasses)
{
    return method.matrices[static_cast<std::size_t>(glasses)].value();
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
