#include "cli/job/ColourPatches.h"

#include <cmath>
#include <optional>

namespace orva {
namespace {

// Patches reach this many pixels of the copy either side of their detail.
constexpr int PatchReach = 2;

// The means of the patch around the view's position (x, y) in its copy;
// nothing when it does not lie within the copy.
std::optional<std::array<double, 3>> patchMeans(const ReducedCopy& copy, double x, double y)
{
    const TBitmap24& picture = copy.picture;
    const int cx = int(std::lround((x + 0.5) * picture.Width() / copy.viewSize.width - 0.5));
    const int cy = int(std::lround((y + 0.5) * picture.Height() / copy.viewSize.height - 0.5));
    if (cx < PatchReach || cy < PatchReach || cx + PatchReach >= picture.Width() ||
        cy + PatchReach >= picture.Height())
        return std::nullopt;
    std::array<double, 3> sums{};
    for (int row = cy - PatchReach; row <= cy + PatchReach; ++row) {
        const std::uint8_t* pixel = picture.RowUnchecked(row) + 3 * (cx - PatchReach);
        for (int i = 0; i < 2 * PatchReach + 1; ++i, pixel += 3)
            for (std::size_t c = 0; c < 3; ++c)
                sums[c] += pixel[c];
    }
    const double count = (2 * PatchReach + 1) * (2 * PatchReach + 1);
    for (double& sum : sums)
        sum /= count;
    return sums;
}

} // namespace

std::vector<PatchPair> PatchesAroundDetails(const ReducedCopy& left, const ReducedCopy& right,
                                            const std::vector<MatchedDetail>& details)
{
    std::vector<PatchPair> patches;
    for (const MatchedDetail& d : details) {
        const auto l = patchMeans(left, d.leftX, d.leftY);
        const auto r = patchMeans(right, d.rightX, d.rightY);
        if (l && r)
            patches.push_back({*l, *r});
    }
    return patches;
}

ColourFit FitPairColours(const ReducedCopies& copies, const std::vector<MatchedDetail>& details)
{
    return FitColourTransfer(PatchesAroundDetails(copies.left, copies.right, details));
}

} // namespace orva
