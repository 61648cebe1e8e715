#include "core/mix/Glasses.h"

#include "core/mix/KeyedTable.h"

namespace orva {
namespace {

// What each eye sees of the display's primaries: for red/cyan an LCD measured
// through the glasses by Zhang and McAllister (2006); for the others a model
// of an LCD's spectra through lens transmissions measured by Woods and
// Harris (2010), approximate. Both as the simulation in simulation/ gives
// them, which a test holds them to (docs/GLASSES.md).
constexpr auto Pairs = std::to_array<GlassesFilters>({
    {Glasses::RedCyan,
     "red-cyan",
     {true, false, false},
     {0.865613, 0.116601, 0.017787},
     {0.043554, 0.764167, 0.192279}},
    {Glasses::GreenMagenta,
     "green-magenta",
     {false, true, false},
     {0.004055, 0.875114, 0.120831},
     {0.857065, 0.107988, 0.034947}},
    {Glasses::AmberBlue,
     "amber-blue",
     {true, true, false},
     {0.435730, 0.514362, 0.049909},
     {0.000867, 0.259482, 0.739651}},
});

static_assert(Pairs.size() == GlassesCount && InKeyOrder(Pairs, &GlassesFilters::glasses),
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
