#pragma once

#include <opencv2/core.hpp>

#include <optional>

namespace orva {

// The horizontal distance of the farthest area that matches clearly, tile by
// tile, between a greyscale view and its rectified partner (the same size,
// rows lined up), right against left, searched from least to most. Tiles are
// compared by normalised cross-correlation, which finds faint detail (haze,
// clouds, distant hills) that feature detectors pass over. Empty when no
// two tiles agree on a farthest distance.
std::optional<double> FarthestTileDistance(const cv::Mat& left, const cv::Mat& rectifiedRight,
                                           double least, double most);

} // namespace orva
