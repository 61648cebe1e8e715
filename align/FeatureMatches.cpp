#include "align/FeatureMatches.h"

#include <opencv2/features2d.hpp>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

namespace orva {
namespace {

// Lowe's ratio: the best match must be clearly nearer than the second best.
constexpr double MatchRatio = 0.8;
constexpr std::size_t SiftPixels = 1024 * 768;
constexpr int SiftFeatures = 2000;
constexpr int OrbFeatures = 3000;

cv::NormTypes normOf(const cv::Mat& descriptors)
{
    return descriptors.depth() == CV_8U ? cv::NORM_HAMMING : cv::NORM_L2;
}

// For each query descriptor, the index of its nearest train descriptor when
// it passes the ratio test, else −1.
std::vector<int> nearest(const cv::Mat& query, const cv::Mat& train)
{
    const cv::BFMatcher matcher(normOf(query));
    std::vector<std::vector<cv::DMatch>> candidates;
    matcher.knnMatch(query, train, candidates, 2);
    std::vector<int> result(static_cast<std::size_t>(query.rows), -1);
    for (const auto& pair : candidates)
        if (pair.size() == 2 && pair[0].distance < MatchRatio * pair[1].distance)
            result[static_cast<std::size_t>(pair[0].queryIdx)] = pair[0].trainIdx;
    return result;
}

// The nearest and second nearest so far, by distance; ties keep the first.
struct TwoNearest {
    int distance = std::numeric_limits<int>::max();
    int second = std::numeric_limits<int>::max();
    int index = -1;

    void Take(int d, int i)
    {
        if (d < distance) {
            second = distance;
            distance = d;
            index = i;
        } else if (d < second) {
            second = d;
        }
    }
    int Passing() const { return distance < MatchRatio * second ? index : -1; }
};

// nearest() both ways for binary descriptors (ORB's), from one table of
// Hamming distances: the same answers as OpenCV's matcher, which measures
// every distance twice, one call each, and spends most of its time on the
// calls. A descriptor is a whole number of 64-bit words.
__attribute__((target_clones("popcnt", "default"))) std::pair<std::vector<int>, std::vector<int>>
nearestBothWays(const cv::Mat& left, const cv::Mat& right)
{
    const int words = left.cols / 8;
    std::vector<TwoNearest> fromLeft(std::size_t(left.rows)), fromRight(std::size_t(right.rows));
    for (int i = 0; i < left.rows; ++i) {
        const auto* a = reinterpret_cast<const std::uint64_t*>(left.ptr(i));
        for (int j = 0; j < right.rows; ++j) {
            const auto* b = reinterpret_cast<const std::uint64_t*>(right.ptr(j));
            int d = 0;
            for (int w = 0; w < words; ++w)
                d += __builtin_popcountll(a[w] ^ b[w]);
            fromLeft[std::size_t(i)].Take(d, j);
            fromRight[std::size_t(j)].Take(d, i);
        }
    }
    std::pair<std::vector<int>, std::vector<int>> passing;
    for (const TwoNearest& n : fromLeft)
        passing.first.push_back(n.Passing());
    for (const TwoNearest& n : fromRight)
        passing.second.push_back(n.Passing());
    return passing;
}

} // namespace

FeatureDetector DetectorForPair(cv::Size left, cv::Size right)
{
    // SIFT places details more precisely and tells repeated patterns apart
    // better, but costs ten times ORB's time: it is worth it on small copies only.
    const std::size_t pixels = std::max(left.area(), right.area());
    return pixels <= SiftPixels ? FeatureDetector::Sift : FeatureDetector::Orb;
}

Features DetectFeatures(const cv::Mat& grey, FeatureDetector detector)
{
    // Neither detector finds a detail where the grey levels differ by one
    // at most (SIFT's least contrast is 1.7 levels, ORB's 20), and SIFT's
    // scale space would cost some 240 bytes a pixel to find none.
    double darkest = 0, brightest = 0;
    cv::minMaxLoc(grey, &darkest, &brightest);
    if (brightest - darkest <= 1)
        return {};
    const cv::Ptr<cv::Feature2D> finder =
        detector == FeatureDetector::Sift ? cv::Ptr<cv::Feature2D>(cv::SIFT::create(SiftFeatures))
                                          : cv::Ptr<cv::Feature2D>(cv::ORB::create(OrbFeatures));
    std::vector<cv::KeyPoint> points;
    Features features;
    finder->detectAndCompute(grey, cv::noArray(), points, features.descriptors);
    for (const cv::KeyPoint& point : points)
        features.points.emplace_back(point.pt);
    return features;
}

std::vector<MatchedPoint> MatchFeatures(const Features& left, const Features& right)
{
    std::vector<MatchedPoint> matches;
    if (left.points.size() < 2 || right.points.size() < 2)
        return matches;
    const bool binary = left.descriptors.depth() == CV_8U && left.descriptors.cols % 8 == 0 &&
                        left.descriptors.isContinuous() && right.descriptors.isContinuous();
    const auto [leftToRight, rightToLeft] =
        binary ? nearestBothWays(left.descriptors, right.descriptors)
               : std::pair{nearest(left.descriptors, right.descriptors),
                           nearest(right.descriptors, left.descriptors)};
    for (std::size_t i = 0; i < leftToRight.size(); ++i) {
        const int j = leftToRight[i];
        if (j >= 0 && rightToLeft[static_cast<std::size_t>(j)] == static_cast<int>(i))
            matches.push_back({left.points[i], right.points[static_cast<std::size_t>(j)]});
    }
    return matches;
}

std::vector<std::pair<int, int>> MatchFeaturesNear(const Features& left, const Features& right,
                                                   const std::vector<cv::Point2d>& predicted,
                                                   double rowSlack, double least, double most)
{
    const cv::NormTypes norm = normOf(left.descriptors);
    std::vector<int> byHeight(predicted.size());
    for (std::size_t j = 0; j < byHeight.size(); ++j)
        byHeight[j] = static_cast<int>(j);
    std::sort(byHeight.begin(), byHeight.end(), [&](int a, int b) {
        return predicted[std::size_t(a)].y < predicted[std::size_t(b)].y;
    });
    std::vector<int> choice(left.points.size(), -1);
    std::vector<int> takers(predicted.size(), 0);
    for (std::size_t i = 0; i < left.points.size(); ++i) {
        const cv::Point2d l = left.points[i];
        const auto first =
            std::lower_bound(byHeight.begin(), byHeight.end(), l.y - rowSlack,
                             [&](int j, double y) { return predicted[std::size_t(j)].y < y; });
        double best = std::numeric_limits<double>::infinity(), second = best;
        int bestIndex = -1;
        for (auto at = first;
             at != byHeight.end() && predicted[std::size_t(*at)].y <= l.y + rowSlack; ++at) {
            const double across = predicted[std::size_t(*at)].x - l.x;
            if (across < least || across > most)
                continue;
            const double distance = cv::norm(left.descriptors.row(static_cast<int>(i)),
                                             right.descriptors.row(*at), norm);
            if (distance < best) {
                second = best;
                best = distance;
                bestIndex = *at;
            } else if (distance < second) {
                second = distance;
            }
        }
        if (bestIndex >= 0 && best < MatchRatio * second) {
            choice[i] = bestIndex;
            ++takers[static_cast<std::size_t>(bestIndex)];
        }
    }
    std::vector<std::pair<int, int>> matches;
    for (std::size_t i = 0; i < choice.size(); ++i)
        if (choice[i] >= 0 && takers[static_cast<std::size_t>(choice[i])] == 1)
            matches.emplace_back(static_cast<int>(i), choice[i]);
    return matches;
}

} // namespace orva
