#include "core/mix/Glasses.h"

#include "core/mix/KeyedTable.h"

namespace orva {
namespace {

// Dubois's least-squares projections, fitted to each pair of filters, and
// what each eye sees of the display's primaries: for red/cyan an LCD measured
// through the glasses by Zhang and McAllister (2006); for the others a model
// of an LCD's spectra through lens transmissions measured by Woods and
// Harris (2010), approximate. Both as the simulation in simulation/ gives
// them, which a test holds them to (docs/GLASSES.md).
constexpr auto Pairs = std::to_array<GlassesFilters>({
    {Glasses::RedCyan,
     "red-cyan",
     {true, false, false},
     {{{0.456100, 0.500484, 0.176381, -0.0434706, -0.0879388, -0.00155529},
       {-0.0400822, -0.0378246, -0.0157589, 0.378476, 0.73364, -0.0184503},
       {-0.0152161, -0.0205971, -0.00546856, -0.0721527, -0.112961, 1.2264}}},
     {0.865613, 0.116601, 0.017787},
     {0.043554, 0.764167, 0.192279}},
    {Glasses::GreenMagenta,
     "green-magenta",
     {false, true, false},
     {{{-0.062, -0.158, -0.039, 0.529, 0.705, 0.024},
       {0.284, 0.668, 0.143, -0.016, -0.015, -0.065},
       {-0.015, -0.027, 0.021, 0.009, 0.075, 0.937}}},
     {0.004055, 0.875114, 0.120831},
     {0.857065, 0.107988, 0.034947}},
    {Glasses::AmberBlue,
     "amber-blue",
     {true, true, false},
     {{{1.062, -0.205, 0.299, -0.016, -0.123, -0.017},
       {-0.026, 0.908, 0.068, 0.006, 0.062, -0.017},
       {-0.038, -0.173, 0.022, 0.094, 0.185, 0.911}}},
     {0.435730, 0.514362, 0.049909},
     {0.000867, 0.259482, 0.739651}},
});

static_assert(InKeyOrder(Pairs, &GlassesFilters::glasses),
              "GlassesFiltersOf finds a pair at its index");

} // namespace

std::span<const GlassesFilters> AllGlasses()
{
    return Pairs;
}

const GlassesFilters& GlassesFiltersOf(Glasses glasses)
{
    return RowOfKey(Pairs, glasses);
}

std::vector<std::string_view> GlassesNames()
{
    std::vector<std::string_view> names;
    for (const GlassesFilters& pair : Pairs)
        names.push_back(pair.name);
    return names;
}

} // namespace orva
