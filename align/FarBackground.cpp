#include "align/FarBackground.h"

#include <opencv2/core/utility.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace orva {
namespace {

constexpr int TileColumns = 12;
constexpr int TileRows = 8;
// A tile matches clearly when its best correlation reaches this and no
// distance more than Apart pixels away comes within Margin of it.
constexpr double GoodCorrelation = 0.8;
constexpr double Margin = 0.1;
constexpr int Apart = 3;
// Tiles flatter than this (standard deviation in grey levels) hold nothing to match.
constexpr double Flat = 0.75;
// Two tiles agree when their distances lie this close.
constexpr double Agreeing = 1.5;

// The peak's position refined between pixels by a parabola through it and its neighbours.
double refined(const float* scores, int count, int peak)
{
    if (peak <= 0 || peak >= count - 1)
        return peak;
    const double a = scores[peak - 1], b = scores[peak], c = scores[peak + 1];
    const double curvature = a - 2 * b + c;
    return curvature < 0 ? peak + 0.5 * (a - c) / curvature : peak;
}

} // namespace

std::optional<double> FarthestTileDistance(const cv::Mat& left, const cv::Mat& rectifiedRight,
                                           double least, double most)
{
    const int tileWidth = left.cols / TileColumns, tileHeight = left.rows / TileRows;
    if (tileWidth < 8 || tileHeight < 8)
        return std::nullopt;
    const int from = static_cast<int>(std::floor(least)), to = static_cast<int>(std::ceil(most));
    // Each tile's distance, found on as many processor cores as there are.
    std::vector<std::optional<double>> found(std::size_t(TileRows * TileColumns));
    cv::parallel_for_(cv::Range(0, TileRows * TileColumns), [&](const cv::Range& tiles) {
        for (int index = tiles.start; index < tiles.end; ++index) {
            const int row = index / TileColumns, column = index % TileColumns;
            const cv::Rect tile(column * tileWidth, row * tileHeight, tileWidth, tileHeight);
            // The stretch of the right view's rows the tile may lie in.
            const int start = std::max(0, tile.x + from);
            const int end = std::min(rectifiedRight.cols, tile.x + tileWidth + to);
            if (end - start < tileWidth + 2 * Apart)
                continue;
            cv::Scalar mean, deviation;
            cv::meanStdDev(left(tile), mean, deviation);
            if (deviation[0] < Flat)
                continue;
            cv::Mat scores;
            cv::matchTemplate(rectifiedRight(cv::Rect(start, tile.y, end - start, tileHeight)),
                              left(tile), scores, cv::TM_CCOEFF_NORMED);
            const float* s = scores.ptr<float>(0);
            const int peak = static_cast<int>(std::max_element(s, s + scores.cols) - s);
            double rival = -1;
            for (int x = 0; x < scores.cols; ++x)
                if (std::abs(x - peak) > Apart)
                    rival = std::max(rival, double(s[x]));
            if (s[peak] >= GoodCorrelation && s[peak] - rival >= Margin)
                found[std::size_t(index)] = start + refined(s, scores.cols, peak) - tile.x;
        }
    });
    std::vector<double> distances;
    for (const std::optional<double>& distance : found)
        if (distance)
            distances.push_back(*distance);
    // The farthest distance that a second tile confirms.
    std::sort(distances.begin(), distances.end(), std::greater<>());
    for (std::size_t i = 0; i + 1 < distances.size(); ++i)
        if (distances[i] - distances[i + 1] <= Agreeing)
            return (distances[i] + distances[i + 1]) / 2;
    return std::nullopt;
}

} // namespace orva
