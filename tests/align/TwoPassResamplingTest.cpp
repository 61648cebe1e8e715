// The two-pass bicubic resampling of a view's correction against OpenCV's
// own bicubic resampling, and its bands, made from only the rows SourceRows
// names as the mixer streams them, against the whole view made at once.
#include "align/TwoPassResampling.h"
#include "align/PairAligner.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <cmath>
#include <functional>
#include <iostream>
#include <numbers>
#include <utility>
#include <vector>

namespace orva {
namespace {

constexpr int Width = 400, Height = 300;

// Noise blurred to detail at every scale, as a photograph has.
cv::Mat photoLike()
{
    cv::Mat picture(Height, Width, CV_8UC3);
    cv::RNG random(7);
    random.fill(picture, cv::RNG::UNIFORM, 0, 256);
    cv::GaussianBlur(picture, picture, {0, 0}, 1.2);
    return picture;
}

// Output pixel positions to the view's: turned and scaled about the centre,
// moved, and keystoned.
cv::Matx33d correction(double rollDegrees, double scale, double keystone)
{
    const double r = rollDegrees * std::numbers::pi / 180, c = std::cos(r), s = std::sin(r);
    const cv::Matx33d toCentre(1, 0, -Width / 2.0, 0, 1, -Height / 2.0, 0, 0, 1);
    const cv::Matx33d turn(scale * c, -scale * s, 3.3, scale * s, scale * c, -2.6, keystone,
                           keystone / 2, 1);
    return toCentre.inv() * turn * toCentre;
}

// The whole view resampled across, then down.
cv::Mat twoPass(const cv::Mat& view, const ViewResampling& map, cv::Size size)
{
    TwoPassResampling resampling(map, size.width, view.cols, view.rows);
    const std::size_t stride = 3 * std::size_t(size.width) + 1;
    std::vector<std::int16_t> samples(stride * std::size_t(view.rows));
    std::vector<const std::int16_t*> rows;
    for (int y = 0; y < view.rows; ++y) {
        resampling.Across(y, view.ptr(y), samples.data() + stride * std::size_t(y));
        rows.push_back(samples.data() + stride * std::size_t(y));
    }
    cv::Mat out(size, CV_8UC3);
    for (int v = 0; v < size.height; ++v)
        resampling.Down(v, {rows, 0}, out.ptr(v));
    return out;
}

// The largest and the mean difference between two resamplings where the
// positions (a map from output to view pixels) lie well inside the view:
// beyond its edges the two repeat the edge pixels along different lines, and
// the views are cropped there anyway.
std::pair<double, double> differences(const cv::Mat& ours, const cv::Mat& theirs,
                                      const std::function<cv::Point2d(int, int)>& position)
{
    double largest = 0, sum = 0;
    int count = 0;
    for (int v = 0; v < ours.rows; ++v)
        for (int u = 0; u < ours.cols; ++u) {
            const cv::Point2d p = position(u, v);
            if (p.x < 3 || p.y < 3 || p.x > Width - 4 || p.y > Height - 4)
                continue;
            for (int c = 0; c < 3; ++c) {
                const double d =
                    std::abs(ours.at<cv::Vec3b>(v, u)[c] - theirs.at<cv::Vec3b>(v, u)[c]);
                largest = std::max(largest, d);
                sum += d;
                ++count;
            }
        }
    return {largest, sum / count};
}

struct MapCase {
    const char* name;
    double rollDegrees, scale, keystone;
};

class TwoPassResamplingOfAView : public testing::TestWithParam<MapCase> {};

// The pixels agree with OpenCV's bicubic warp within the two's rounding
// (OpenCV takes positions in 1/32 px, the two passes in 1/64 px).
TEST_P(TwoPassResamplingOfAView, AgreesWithOpenCvsBicubicWarp)
{
    const cv::Mat view = photoLike();
    const MapCase& c = GetParam();
    const cv::Matx33d map = correction(c.rollDegrees, c.scale, c.keystone);
    const cv::Mat ours = twoPass(view, {map, {}, cv::Matx33d::eye()}, view.size());
    cv::Mat theirs;
    cv::warpPerspective(view, theirs, map, view.size(), cv::INTER_CUBIC | cv::WARP_INVERSE_MAP,
                        cv::BORDER_REPLICATE);
    const auto [largest, mean] = differences(ours, theirs, [&](int u, int v) {
        const cv::Vec3d p = map * cv::Vec3d(u, v, 1);
        return cv::Point2d(p[0] / p[2], p[1] / p[2]);
    });
    std::cout << c.name << ": " << largest << " largest, " << mean << " mean\n";
    EXPECT_LE(largest, 3) << c.name;
    EXPECT_LE(mean, 0.2) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Corrections, TwoPassResamplingOfAView,
                         testing::Values(MapCase{"identity", 0, 1, 0}, MapCase{"turned", 3, 1, 0},
                                         MapCase{"turnedBack", -10, 1, 0},
                                         MapCase{"scaled", 0.5, 1.04, 0},
                                         MapCase{"keystoned", -1, 0.97, 4e-4}),
                         [](const auto& info) { return std::string(info.param.name); });

// Through a lens the map is no longer projective; OpenCV resamples the same
// positions, each worked out from the map. A column's path through the view
// now slants more towards the corners, and the two passes interpolate along
// it where OpenCV's kernel stays upright: they differ a little more.
TEST(TwoPassResamplingThroughALens, AgreesWithOpenCvsBicubicRemap)
{
    const cv::Mat view = photoLike();
    // Positions in half widths about the centre, as the aligner's fit has them.
    const double unit = Width / 2.0;
    const cv::Matx33d toFit(1 / unit, 0, -(Width - 1) / 2.0 / unit, 0, 1 / unit,
                            -(Height - 1) / 2.0 / unit, 0, 0, 1);
    const ViewResampling map{toFit * correction(2, 1.01, 0), {-0.1, {0, 0}}, toFit.inv()};
    const cv::Mat ours = twoPass(view, map, view.size());
    cv::Mat positions(view.size(), CV_32FC2);
    for (int v = 0; v < Height; ++v)
        for (int u = 0; u < Width; ++u) {
            const cv::Vec3d straight = map.outputToStraight * cv::Vec3d(u, v, 1);
            const cv::Point2d seen =
                map.lens.seen({straight[0] / straight[2], straight[1] / straight[2]});
            const cv::Vec3d source = map.fitToSource * cv::Vec3d(seen.x, seen.y, 1);
            positions.at<cv::Vec2f>(v, u) = {float(source[0]), float(source[1])};
        }
    cv::Mat theirs;
    cv::remap(view, theirs, positions, cv::noArray(), cv::INTER_CUBIC, cv::BORDER_REPLICATE);
    const auto [largest, mean] = differences(ours, theirs, [&](int u, int v) {
        const cv::Vec2f p = positions.at<cv::Vec2f>(v, u);
        return cv::Point2d(p[0], p[1]);
    });
    std::cout << "through a lens: " << largest << " largest, " << mean << " mean\n";
    EXPECT_LE(largest, 3);
    EXPECT_LE(mean, 0.3);
}

// Each band of corrected rows, made from only the rows of samples that
// SourceRows names for it, is the band of the whole view made at once.
TEST(TwoPassResamplingInBands, MakesTheRowsOfTheWholeViewFromTheRowsSourceRowsNames)
{
    const cv::Mat view = photoLike();
    AlignmentEstimate estimate;
    estimate.leftSize = estimate.rightSize = {Width, Height};
    estimate.crop = {12, 9, Width - 30, Height - 25};
    estimate.lensDistortion = -0.12;
    const cv::Matx33d map = correction(-4, 1.02, 2e-4).inv();
    for (int i = 0; i < 9; ++i)
        estimate.correction.homography[std::size_t(i)] = map.val[i] / map.val[8];
    const int outWidth = estimate.crop.width, outHeight = estimate.crop.height;
    const std::size_t stride = 3 * std::size_t(outWidth) + 1;
    std::vector<const std::uint8_t*> viewRows;
    for (int y = 0; y < Height; ++y)
        viewRows.push_back(view.ptr(y));
    for (const PairView which : {PairView::Left, PairView::Right}) {
        std::vector<std::int16_t> all(stride * Height);
        ResampleAcross(estimate, which, 0, viewRows, all.data(), stride);
        std::vector<const std::int16_t*> allRows;
        for (int y = 0; y < Height; ++y)
            allRows.push_back(all.data() + stride * std::size_t(y));
        cv::Mat whole(outHeight, outWidth, CV_8UC3);
        ResampleDown(estimate, which, {allRows, 0}, 0,
                     {whole.data, outWidth, outHeight, whole.step});

        constexpr int BandRows = 16;
        for (int top = 0; top < outHeight; top += BandRows) {
            const int count = std::min(BandRows, outHeight - top);
            const RowSpan needed = SourceRows(estimate, which, top, count);
            // Only the rows named, resampled across into rows of their own.
            const int rows = needed.last - needed.first + 1;
            std::vector<std::int16_t> some(stride * std::size_t(rows));
            ResampleAcross(estimate, which, needed.first,
                           {viewRows.data() + needed.first, std::size_t(rows)}, some.data(),
                           stride);
            std::vector<const std::int16_t*> someRows;
            for (int r = 0; r < rows; ++r)
                someRows.push_back(some.data() + stride * std::size_t(r));
            cv::Mat band(count, outWidth, CV_8UC3);
            ResampleDown(estimate, which, {someRows, needed.first}, top,
                         {band.data, outWidth, count, band.step});
            ASSERT_EQ(cv::norm(band, whole.rowRange(top, top + count), cv::NORM_INF), 0)
                << (which == PairView::Left ? "left" : "right") << " view, rows from " << top;
        }
    }
}

} // namespace
} // namespace orva
