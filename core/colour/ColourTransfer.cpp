#include "core/colour/ColourTransfer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace orva {
namespace {

// Fewer usable patches than this in a channel do not make a trustworthy curve.
constexpr std::size_t FewestPatches = 24;
// Means this close to black or white may be clipped in one of the views.
constexpr double Darkest = 8, Brightest = 247;
// A curve outside these bounds is more than a camera or a lens changes.
constexpr double LeastGain = 0.5, MostGain = 2;
constexpr double LeastGamma = 0.5, MostGamma = 2;

// A point of the fit: log of the right view's value and of the left view's.
struct LogPoint {
    double x, y;
};

// Least squares of y = a + b x.
ChannelCurve fitLine(const std::vector<LogPoint>& points)
{
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (const LogPoint& p : points) {
        sx += p.x;
        sy += p.y;
        sxx += p.x * p.x;
        sxy += p.x * p.y;
    }
    const double n = double(points.size());
    const double spread = n * sxx - sx * sx;
    if (spread <= 1e-9 * n * n)
        return {std::exp(sy / n - sx / n), 1};
    const double b = (n * sxy - sx * sy) / spread;
    return {std::exp((sy - b * sx) / n), b};
}

double residual(const ChannelCurve& c, const LogPoint& p)
{
    return std::abs(std::log(c.gain) + c.gamma * p.x - p.y);
}

} // namespace

ColourFit FitColourTransfer(std::span<const PatchPair> patches)
{
    ColourFit fit;
    ColourTransfer transfer;
    static const char* const names[3] = {"blue", "green", "red"};
    for (std::size_t channel = 0; channel < 3; ++channel) {
        std::vector<LogPoint> points;
        for (const PatchPair& patch : patches) {
            const double l = patch.left[channel], r = patch.right[channel];
            if (std::min(l, r) >= Darkest && std::max(l, r) <= Brightest)
                points.push_back({std::log(r / 255), std::log(l / 255)});
        }
        if (points.size() < FewestPatches) {
            fit.problem = "only " + std::to_string(points.size()) + " details in the " +
                          names[channel] + " channel can be compared, too few to trust";
            return fit;
        }
        ChannelCurve curve = fitLine(points);
        std::sort(points.begin(), points.end(), [&](const LogPoint& a, const LogPoint& b) {
            return residual(curve, a) < residual(curve, b);
        });
        points.resize(points.size() - points.size() / 4);
        curve = fitLine(points);
        if (!(curve.gain >= LeastGain && curve.gain <= MostGain && curve.gamma >= LeastGamma &&
              curve.gamma <= MostGamma)) {
            fit.problem = std::string("the ") + names[channel] +
                          " channels differ by more than a gain and gamma can bring together";
            return fit;
        }
        transfer.channels[channel] = curve;
    }
    transfer.patches = int(patches.size());
    fit.transfer = transfer;
    return fit;
}

std::array<std::uint8_t, 256> ToneTable(const ChannelCurve& curve)
{
    std::array<std::uint8_t, 256> table{};
    for (int v = 0; v < 256; ++v) {
        const double out = 255 * curve.gain * std::pow(v / 255.0, curve.gamma);
        table[std::size_t(v)] = std::uint8_t(std::clamp(std::lround(out), 0L, 255L));
    }
    return table;
}

} // namespace orva
