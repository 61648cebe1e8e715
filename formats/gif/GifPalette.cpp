#include "formats/gif/GifPalette.h"

#include <algorithm>

namespace orva {
namespace {

constexpr int KMeansRounds = 4;
constexpr int CellBits = 3; // cells of 8 values a side
constexpr int CellsPerSide = 256 >> CellBits;

int squaredDistance(const PaletteColour& a, const PaletteColour& b)
{
    int sum = 0;
    for (int c = 0; c < 3; ++c)
        sum += (a[c] - b[c]) * (a[c] - b[c]);
    return sum;
}

// A run of the sample: its colours' sums and spread, kept for choosing the
// next box to split.
struct Box {
    std::size_t begin = 0;
    std::size_t end = 0;
    double squaredError = 0;
    int widestChannel = 0;
    PaletteColour mean{};
};

Box measure(const std::vector<PaletteColour>& sample, std::size_t begin, std::size_t end)
{
    Box box{begin, end};
    double sum[3] = {}, sumOfSquares[3] = {};
    int low[3] = {255, 255, 255}, high[3] = {};
    for (std::size_t i = begin; i < end; ++i)
        for (int c = 0; c < 3; ++c) {
            const int v = sample[i][c];
            sum[c] += v;
            sumOfSquares[c] += double(v) * v;
            low[c] = std::min(low[c], v);
            high[c] = std::max(high[c], v);
        }
    const double count = double(end - begin);
    for (int c = 0; c < 3; ++c) {
        box.squaredError += sumOfSquares[c] - sum[c] * sum[c] / count;
        box.mean[c] = static_cast<std::uint8_t>(sum[c] / count + 0.5);
        if (high[c] - low[c] > high[box.widestChannel] - low[box.widestChannel])
            box.widestChannel = c;
    }
    // Rounding can leave a box of one colour with a trace of error.
    if (high[0] == low[0] && high[1] == low[1] && high[2] == low[2])
        box.squaredError = 0;
    return box;
}

std::vector<PaletteColour> medianCut(std::vector<PaletteColour>& sample, std::size_t count)
{
    std::vector<Box> boxes{measure(sample, 0, sample.size())};
    while (boxes.size() < count) {
        const auto worst = std::ranges::max_element(boxes, {}, &Box::squaredError);
        if (worst->squaredError <= 0)
            break;
        const Box box = *worst;
        const int c = box.widestChannel;
        const auto begin = sample.begin() + std::ptrdiff_t(box.begin);
        const auto end = sample.begin() + std::ptrdiff_t(box.end);
        const auto middle = begin + (end - begin) / 2;
        std::nth_element(begin, middle, end, [c](const PaletteColour& a, const PaletteColour& b) {
            return a[c] < b[c];
        });
        // Equal colours stay in one box: the median's own value goes below
        // it, unless nothing lies below (the box's widest channel has a larger
        // value somewhere).
        const std::uint8_t median = (*middle)[c];
        auto split =
            std::partition(begin, end, [&](const PaletteColour& a) { return a[c] < median; });
        if (split == begin)
            split =
                std::partition(begin, end, [&](const PaletteColour& a) { return a[c] <= median; });
        const std::size_t at = box.begin + std::size_t(split - begin);
        *worst = measure(sample, box.begin, at);
        boxes.push_back(measure(sample, at, box.end));
    }
    std::vector<PaletteColour> palette;
    for (const Box& box : boxes)
        palette.push_back(box.mean);
    return palette;
}

// Moves each colour to the mean of the sample's colours nearest to it.
void refine(std::vector<PaletteColour>& palette, const std::vector<PaletteColour>& sample)
{
    for (int round = 0; round < KMeansRounds; ++round) {
        std::vector<std::array<double, 4>> sums(palette.size());
        PaletteLookup lookup(palette);
        for (const PaletteColour& colour : sample) {
            std::array<double, 4>& sum = sums[lookup.Nearest(colour)];
            for (int c = 0; c < 3; ++c)
                sum[c] += colour[c];
            sum[3] += 1;
        }
        for (std::size_t i = 0; i < palette.size(); ++i)
            if (sums[i][3] > 0)
                for (int c = 0; c < 3; ++c)
                    palette[i][c] = static_cast<std::uint8_t>(sums[i][c] / sums[i][3] + 0.5);
    }
}

} // namespace

std::vector<PaletteColour> ChoosePalette(std::vector<PaletteColour> sample, std::size_t count)
{
    if (sample.empty())
        return {PaletteColour{}};
    std::vector<PaletteColour> palette = medianCut(sample, count);
    refine(palette, sample);
    return palette;
}

PaletteLookup::PaletteLookup(std::span<const PaletteColour> palette)
    : palette_(palette), cellStart_(CellsPerSide * CellsPerSide * CellsPerSide, -1),
      cellCount_(cellStart_.size())
{
}

// A colour's nearest entry lies no further from it than the entry whose
// farthest point of the cell is nearest; so only entries whose nearest point
// of the cell lies within that distance can be nearest to a colour there.
std::uint8_t PaletteLookup::Nearest(const PaletteColour& colour)
{
    const std::size_t cell = std::size_t(colour[0] >> CellBits) * CellsPerSide * CellsPerSide +
                             std::size_t(colour[1] >> CellBits) * CellsPerSide +
                             std::size_t(colour[2] >> CellBits);
    if (cellStart_[cell] < 0) {
        std::vector<int> nearest(palette_.size()), farthest(palette_.size());
        for (std::size_t i = 0; i < palette_.size(); ++i)
            for (int c = 0; c < 3; ++c) {
                const int low = colour[c] >> CellBits << CellBits, high = low + (1 << CellBits) - 1;
                const int v = palette_[i][c];
                const int inside = std::clamp(v, low, high);
                nearest[i] += (v - inside) * (v - inside);
                farthest[i] += std::max((v - low) * (v - low), (v - high) * (v - high));
            }
        const int reach = *std::ranges::min_element(farthest);
        cellStart_[cell] = static_cast<std::int32_t>(candidates_.size());
        for (std::size_t i = 0; i < palette_.size(); ++i)
            if (nearest[i] <= reach)
                candidates_.push_back(static_cast<std::uint8_t>(i));
        cellCount_[cell] =
            static_cast<std::uint16_t>(candidates_.size() - std::size_t(cellStart_[cell]));
    }
    const std::uint8_t* first = candidates_.data() + cellStart_[cell];
    std::uint8_t best = first[0];
    int bestDistance = squaredDistance(palette_[best], colour);
    for (std::uint16_t i = 1; i < cellCount_[cell]; ++i)
        if (const int d = squaredDistance(palette_[first[i]], colour); d < bestDistance) {
            best = first[i];
            bestDistance = d;
        }
    return best;
}

} // namespace orva
