#include "core/align/AlignmentSuggestion.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <numeric>
#include <vector>

namespace orva {
namespace {

// Brightness of one picture, one byte per pixel. At full size only the rows
// the comparisons visit are worth computing, so those planes fill a row on
// its first use.
class Plane {
public:
    Plane(int width, int height)
        : width(width), height(height), pixels_(new std::uint8_t[std::size_t(width) * height])
    {
    }
    Plane(const TBitmap24& picture, int width, int height) : Plane(width, height)
    {
        source_ = &picture;
        filled_.assign(std::size_t(height), false);
    }

    const std::uint8_t* row(int y) const
    {
        std::uint8_t* out = pixels_.get() + std::size_t(y) * width;
        if (source_ && !filled_[std::size_t(y)]) {
            const std::uint8_t* in = source_->RowUnchecked(y);
            for (int x = 0; x < width; ++x, in += 3)
                out[x] = static_cast<std::uint8_t>((29 * in[0] + 150 * in[1] + 77 * in[2]) >> 8);
            filled_[std::size_t(y)] = true;
        }
        return out;
    }
    std::uint8_t* row(int y) { return pixels_.get() + std::size_t(y) * width; }

    int width;
    int height;

private:
    std::unique_ptr<std::uint8_t[]> pixels_;
    const TBitmap24* source_ = nullptr;
    mutable std::vector<bool> filled_;
};

// Small enough for a full search to be quick, large enough to keep the
// background's structure.
constexpr int CoarsestWidth = 192;
// Distances the mixer can reach: depths stay within −999..999.
constexpr int LargestDistance = 996;
// Rows compared per candidate on the large levels, enough for a stable score.
constexpr std::int64_t SampledPixels = 1 << 20;

// Half-size brightness straight from the picture: each output pixel is the
// mean of a 2 × 2 block, so the full-size plane need not exist.
Plane halvedBrightness(const TBitmap24& picture, int width, int height)
{
    Plane half(width / 2, height / 2);
    for (int y = 0; y < half.height; ++y) {
        const std::uint8_t* top = picture.RowUnchecked(2 * y);
        const std::uint8_t* bottom = picture.RowUnchecked(2 * y + 1);
        std::uint8_t* out = half.row(y);
        for (int x = 0; x < half.width; ++x, top += 6, bottom += 6) {
            const int blue = top[0] + top[3] + bottom[0] + bottom[3];
            const int green = top[1] + top[4] + bottom[1] + bottom[4];
            const int red = top[2] + top[5] + bottom[2] + bottom[5];
            out[x] = static_cast<std::uint8_t>((29 * blue + 150 * green + 77 * red + 512) >> 10);
        }
    }
    return half;
}

Plane halve(const Plane& plane)
{
    Plane half(plane.width / 2, plane.height / 2);
    for (int y = 0; y < half.height; ++y) {
        const std::uint8_t* top = plane.row(2 * y);
        const std::uint8_t* bottom = plane.row(2 * y + 1);
        std::uint8_t* out = half.row(y);
        for (int x = 0; x < half.width; ++x)
            out[x] = static_cast<std::uint8_t>(
                (top[2 * x] + top[2 * x + 1] + bottom[2 * x] + bottom[2 * x + 1] + 2) / 4);
    }
    return half;
}

int mean(const Plane& plane)
{
    std::int64_t sum = 0;
    for (int y = 0; y < plane.height; ++y) {
        const std::uint8_t* row = plane.row(y);
        sum += std::accumulate(row, row + plane.width, std::int64_t{0});
    }
    return static_cast<int>(sum /
                            std::max<std::int64_t>(1, std::int64_t{plane.width} * plane.height));
}

// A rectangle of the left picture, in the coordinates of one level.
struct Area {
    int x0, y0, x1, y1;
    Area scaled(int factor) const { return {x0 * factor, y0 * factor, x1 * factor, y1 * factor}; }
};

struct Shift {
    int dx = 0;
    int dy = 0;
};

struct Mismatch {
    std::int64_t total = 0;
    std::int64_t count = 0;
    double mean() const
    {
        return count > 0 ? double(total) / double(count) : std::numeric_limits<double>::infinity();
    }
};

// Sum and count of absolute brightness differences where left (x, y) meets
// right (x + dx, y + dy) inside area, after evening out the pictures' mean
// brightness; every rowStep-th row takes part.
Mismatch mismatch(const Plane& left, const Plane& right, Area area, Shift shift, int brightnessGap,
                  int rowStep)
{
    const int x0 = std::max({0, -shift.dx, area.x0});
    const int x1 = std::min({left.width, right.width - shift.dx, area.x1});
    const int y0 = std::max({0, -shift.dy, area.y0});
    const int y1 = std::min({left.height, right.height - shift.dy, area.y1});
    Mismatch result;
    if (x1 <= x0)
        return result;
    for (int y = y0; y < y1; y += rowStep) {
        const std::uint8_t* a = left.row(y);
        const std::uint8_t* b = right.row(y + shift.dy) + shift.dx;
        std::int64_t rowTotal = 0;
        for (int x = x0; x < x1; ++x)
            rowTotal += std::abs(a[x] - b[x] + brightnessGap);
        result.total += rowTotal;
        result.count += x1 - x0;
    }
    return result;
}

double mismatch(const Plane& left, const Plane& right, const std::vector<Area>& areas, Shift shift,
                int brightnessGap, int rowStep)
{
    Mismatch sum;
    for (const Area& area : areas) {
        const Mismatch part = mismatch(left, right, area, shift, brightnessGap, rowStep);
        sum.total += part.total;
        sum.count += part.count;
    }
    return sum.mean();
}

int rowStepFor(const Plane& plane)
{
    const std::int64_t pixels = std::int64_t(plane.width) * plane.height;
    return static_cast<int>(std::max<std::int64_t>(1, pixels / SampledPixels));
}

// How far the best mismatch score stands out from a typical one: 0 when it
// does not, 1 for a perfect match.
double standsOut(double bestScore, double typical)
{
    if (typical > 0 && typical != std::numeric_limits<double>::infinity())
        return std::clamp(1 - bestScore / typical, 0.0, 1.0);
    return 0;
}

// The best of a set of shifts, and how far it stands out from a typical one:
// 0 when it does not, 1 for a perfect match.
struct SearchResult {
    Shift best;
    double distinctness = 0;
};

template <typename Score> SearchResult search(int reachX, Shift centre, int reachY, Score score)
{
    SearchResult result;
    double bestScore = std::numeric_limits<double>::infinity();
    std::vector<double> scores;
    for (int dy = centre.dy - reachY; dy <= centre.dy + reachY; ++dy)
        for (int dx = centre.dx - reachX; dx <= centre.dx + reachX; ++dx) {
            const double value = score(Shift{dx, dy});
            scores.push_back(value);
            if (value < bestScore) {
                bestScore = value;
                result.best = {dx, dy};
            }
        }
    std::nth_element(scores.begin(), scores.begin() + scores.size() / 2, scores.end());
    result.distinctness = standsOut(bestScore, scores[scores.size() / 2]);
    return result;
}

// A tile whose best shift stands out this much has enough detail to vote.
constexpr double ReliableTile = 0.5;
constexpr int TileColumns = 8;
constexpr int TileRows = 6;

} // namespace

int DepthForDistance(int distance)
{
    if (distance % 2 == 0 || distance == -1)
        return -distance;
    return distance > 0 ? -(distance + 2) : -distance + 2;
}

std::optional<int> UpDownForDistance(int distance)
{
    if (distance == -1)
        return std::nullopt;
    return -distance;
}

AlignmentSuggestion SuggestAlignment(const TBitmap24& left, const TBitmap24& right)
{
    const int width = std::min(left.Width(), right.Width());
    const int height = std::min(left.Height(), right.Height());
    std::vector<Plane> lefts, rights;
    lefts.emplace_back(left, width, height);
    rights.emplace_back(right, width, height);
    if (width > CoarsestWidth && height >= 16) {
        lefts.push_back(halvedBrightness(left, width, height));
        rights.push_back(halvedBrightness(right, width, height));
    }
    while (lefts.back().width > CoarsestWidth && lefts.back().height >= 16) {
        lefts.push_back(halve(lefts.back()));
        rights.push_back(halve(rights.back()));
    }
    // The pictures' difference in mean brightness, evened out in every
    // comparison; the full-size level shares the half-size one's.
    std::vector<int> gaps(lefts.size());
    for (std::size_t level = lefts.size(); level-- > 0;)
        gaps[level] =
            level == 0 && lefts.size() > 1 ? gaps[1] : mean(lefts[level]) - mean(rights[level]);

    // Full search on the coarsest level, a quarter of the width sideways and
    // an eighth of the height up and down: the vertical misalignment is the
    // same all over the picture.
    const Plane& coarseLeft = lefts.back();
    const Plane& coarseRight = rights.back();
    const int scale = 1 << (lefts.size() - 1);
    const int reachX = std::min(coarseLeft.width / 4, LargestDistance / scale);
    const int reachY = std::min(coarseLeft.height / 8, LargestDistance / scale);
    const int coarseGap = gaps.back();
    const Area whole{0, 0, coarseLeft.width, coarseLeft.height};
    const SearchResult global = search(reachX, {}, reachY, [&](Shift shift) {
        return mismatch(coarseLeft, coarseRight, whole, shift, coarseGap, 1).mean();
    });

    // The horizontal shift varies with depth. Each tile with enough detail
    // finds its own; the farthest ones (details furthest right in the right
    // picture) are the background. A high percentile rather than the maximum
    // keeps one mismatched tile from deciding.
    struct TileVote {
        Area area;
        SearchResult result;
    };
    std::vector<TileVote> votes;
    for (int row = 0; row < TileRows; ++row)
        for (int column = 0; column < TileColumns; ++column) {
            const Area tile{column * coarseLeft.width / TileColumns,
                            row * coarseLeft.height / TileRows,
                            (column + 1) * coarseLeft.width / TileColumns,
                            (row + 1) * coarseLeft.height / TileRows};
            const SearchResult result = search(reachX, {0, global.best.dy}, 0, [&](Shift shift) {
                return mismatch(coarseLeft, coarseRight, tile, shift, coarseGap, 1).mean();
            });
            if (result.distinctness >= ReliableTile)
                votes.push_back({tile, result});
        }
    Shift best = global.best;
    std::vector<Area> background{whole};
    if (!votes.empty()) {
        std::sort(votes.begin(), votes.end(), [](const TileVote& a, const TileVote& b) {
            return a.result.best.dx < b.result.best.dx;
        });
        best.dx = votes[(votes.size() * 4) / 5].result.best.dx;
        background.clear();
        for (const TileVote& vote : votes)
            if (std::abs(vote.result.best.dx - best.dx) <= 1)
                background.push_back(vote.area);
    }

    // Each finer level doubles the shift and tries its eight neighbours on
    // the background tiles.
    for (std::size_t level = lefts.size() - 1; level-- > 0;) {
        const Plane& l = lefts[level];
        const Plane& r = rights[level];
        for (Area& area : background)
            area = area.scaled(2);
        const int gap = gaps[level];
        const int rowStep = rowStepFor(l);
        best = search(1, {2 * best.dx, 2 * best.dy}, 1, [&](Shift shift) {
                   return mismatch(l, r, background, shift, gap, rowStep);
               }).best;
    }

    // Confidence: how much better the background matches at the shift found
    // than at clearly different ones.
    const Plane& l = lefts.front();
    const Plane& r = rights.front();
    const int gap = gaps.front();
    const int rowStep = rowStepFor(l);
    const auto score = [&](Shift shift) { return mismatch(l, r, background, shift, gap, rowStep); };
    const int away = std::max(2, l.width / 32);
    double typical = 0;
    for (const Shift offset : {Shift{away, 0}, Shift{-away, 0}, Shift{0, away}, Shift{0, -away}})
        typical += score({best.dx + offset.dx, best.dy + offset.dy}) / 4;
    const double bestScore = score(best);

    AlignmentSuggestion suggestion;
    suggestion.confidence = standsOut(bestScore, typical);
    suggestion.distanceX = best.dx;
    suggestion.distanceY = best.dy;
    suggestion.depth = DepthForDistance(best.dx);
    if (const std::optional<int> upDown = UpDownForDistance(best.dy)) {
        suggestion.upDown = *upDown;
    } else {
        // Out of reach: take the better of the two neighbouring distances.
        suggestion.upDown = score({best.dx, 0}) <= score({best.dx, -2}) ? 0 : 2;
    }
    return suggestion;
}

} // namespace orva
