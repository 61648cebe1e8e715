// Accuracy of the aligner on pictures no one tuned it on, each measured
// independently of the aligner's own matches: rectified pairs distorted by a
// known amount (tracking points through the distortion), a real two-camera
// rig (chessboard corners found by OpenCV's own detector), and real MPO files
// (the background's distance found by correlating a background area).
#include "align/AlignError.h"
#include "align/PairAligner.h"
#include "cli/job/ViewCopies.h"
#include "formats/PictureFiles.h"
#include "formats/stereo/StereoInput.h"
#include "tests/support/TestPictures.h"

#include <gtest/gtest.h>
#include <opencv2/calib3d.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

namespace orva {
namespace {

const std::filesystem::path OpenCvData = "/usr/share/doc/opencv-doc/examples/data";
const std::filesystem::path AlignData = ORVA_ALIGN_DATA_DIR;

// A view given to the aligner as it is.
ViewCopy viewOf(const cv::Mat& picture)
{
    return {{picture.data, picture.cols, picture.rows, picture.step}, {picture.cols, picture.rows}};
}

cv::Mat readColour(const std::filesystem::path& path)
{
    cv::Mat picture = cv::imread(path.string(), cv::IMREAD_COLOR);
    if (picture.empty())
        throw std::runtime_error("cannot read " + path.string());
    return picture;
}

// A view as --align mixes it: corrected and cropped, every row of it
// resampled across, then every corrected row down from those.
cv::Mat alignedView(const cv::Mat& view, const AlignmentEstimate& estimate, PairView which)
{
    std::vector<const std::uint8_t*> rows;
    for (int y = 0; y < view.rows; ++y)
        rows.push_back(view.ptr(y));
    const std::size_t stride = 3 * std::size_t(estimate.crop.width) + 1;
    std::vector<std::int16_t> samples(stride * rows.size());
    ResampleAcross(estimate, which, 0, rows, samples.data(), stride);
    std::vector<const std::int16_t*> sampleRows;
    for (std::size_t y = 0; y < rows.size(); ++y)
        sampleRows.push_back(samples.data() + stride * y);
    cv::Mat aligned(estimate.crop.height, estimate.crop.width, CV_8UC3);
    ResampleDown(estimate, which, {sampleRows, 0}, 0,
                 {aligned.data, aligned.cols, aligned.rows, aligned.step});
    return aligned;
}

std::pair<cv::Mat, cv::Mat> alignedViews(const cv::Mat& left, const cv::Mat& right,
                                         const AlignmentEstimate& estimate)
{
    return {alignedView(left, estimate, PairView::Left),
            alignedView(right, estimate, PairView::Right)};
}

cv::Point2d apply(const cv::Matx33d& h, cv::Point2d p)
{
    const cv::Vec3d q = h * cv::Vec3d(p.x, p.y, 1);
    return {q[0] / q[2], q[1] / q[2]};
}

// How far from its height in the left view each of a grid of the distorted
// right view's points (every step pixels) lies once corrected, within the crop.
std::vector<double> verticalResiduals(const AlignmentEstimate& estimate,
                                      const cv::Matx33d& distortion, cv::Size size, int step)
{
    const cv::Matx33d correction(estimate.correction.homography.data());
    const PixelRect& crop = estimate.crop;
    std::vector<double> residuals;
    for (int y = 0; y < size.height; y += step)
        for (int x = 0; x < size.width; x += step) {
            const cv::Point2d corrected = apply(correction * distortion, {double(x), double(y)});
            if (corrected.x >= crop.x && corrected.x < crop.x + crop.width &&
                corrected.y >= crop.y && corrected.y < crop.y + crop.height)
                residuals.push_back(std::abs(corrected.y - y));
        }
    return residuals;
}

double percentile(std::vector<double> values, double share)
{
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(share * double(values.size() - 1))];
}

double radians(double degrees)
{
    return degrees * std::numbers::pi / 180;
}

// A distortion of the right view, about the picture's centre: roll and scale,
// a vertical shift as a share of the height, and the keystone of turning the
// camera by pitch or yaw with a focal length of the picture's width.
struct Distortion {
    double rollDegrees, scalePercent, shiftShare, pitchDegrees, yawDegrees;

    cv::Matx33d matrix(cv::Size size) const
    {
        const double cx = (size.width - 1) / 2.0, cy = (size.height - 1) / 2.0, f = size.width;
        const cv::Matx33d k(f, 0, 0, 0, f, 0, 0, 0, 1);
        const double p = radians(pitchDegrees), y = radians(yawDegrees);
        const cv::Matx33d pitch(1, 0, 0, 0, std::cos(p), -std::sin(p), 0, std::sin(p), std::cos(p));
        const cv::Matx33d yaw(std::cos(y), 0, std::sin(y), 0, 1, 0, -std::sin(y), 0, std::cos(y));
        const double r = radians(rollDegrees), s = 1 + scalePercent / 100;
        const cv::Matx33d similarity(s * std::cos(r), -s * std::sin(r), 0, s * std::sin(r),
                                     s * std::cos(r), shiftShare * size.height, 0, 0, 1);
        const cv::Matx33d toCentre(1, 0, -cx, 0, 1, -cy, 0, 0, 1);
        return toCentre.inv() * similarity * k * pitch * yaw * k.inv() * toCentre;
    }
};

struct SyntheticCase {
    const char* name;
    std::filesystem::path left, right;
    Distortion distortion;
};

std::ostream& operator<<(std::ostream& out, const SyntheticCase& c)
{
    return out << c.name;
}

class AlignmentOfADistortedPair : public testing::TestWithParam<SyntheticCase> {};

// In a rectified pair a right-view point lies on the row of its left-view
// partner, whatever its depth: after distortion and correction, the point's
// height against its own row is the vertical disparity left over.
TEST_P(AlignmentOfADistortedPair, LeavesAtMostAThirdOfAPixelOfVerticalDisparity)
{
    const cv::Mat left = readColour(GetParam().left);
    const cv::Mat right = readColour(GetParam().right);
    const cv::Matx33d distortion = GetParam().distortion.matrix(right.size());
    cv::Mat distorted;
    cv::warpPerspective(right, distorted, distortion, right.size(), cv::INTER_CUBIC,
                        cv::BORDER_REPLICATE);

    const AlignmentEstimate estimate =
        EstimateAlignment(viewOf(left), viewOf(distorted), Convergence::None);
    const std::vector<double> residuals = verticalResiduals(estimate, distortion, right.size(), 4);
    ASSERT_GT(residuals.size(), 1000u);
    const double median = percentile(residuals, 0.5), high = percentile(residuals, 0.95);
    std::cout << GetParam().name << ": vertical disparity left " << median << " px median, " << high
              << " px at the 95th percentile; " << estimate.matches << " matches\n";
    EXPECT_LE(median, 0.3);
    EXPECT_LE(high, 1.0);
    EXPECT_EQ(estimate.lensDistortion, 0) << "the pair was taken through straight lenses";
}

SyntheticCase aloe(const char* name, Distortion distortion)
{
    return {name, OpenCvData / "aloeL.jpg", OpenCvData / "aloeR.jpg", distortion};
}

SyntheticCase motorcycle(const char* name, Distortion distortion)
{
    return {name, AlignData / "motorcycle_left.png", AlignData / "motorcycle_right.png",
            distortion};
}

INSTANTIATE_TEST_SUITE_P(RectifiedPairs, AlignmentOfADistortedPair,
                         testing::Values(aloe("aloeUndistorted", {0, 0, 0, 0, 0}),
                                         aloe("aloeRollScaleShift", {3, 3, 0.03, 0, 0}),
                                         aloe("aloeAllAgainst", {-3, -3, -0.03, 2, 0}),
                                         aloe("aloeYaw", {1.5, 0, 0.02, 0, -2}),
                                         aloe("aloePitchYaw", {0, 2, -0.01, -2, 2}),
                                         motorcycle("motorcycleUndistorted", {0, 0, 0, 0, 0}),
                                         motorcycle("motorcycleRollScaleShift",
                                                    {-3, 3, -0.03, 0, 0}),
                                         motorcycle("motorcycleAllAgainst", {3, -3, 0.03, -2, 0}),
                                         motorcycle("motorcycleYaw", {-1.5, 1, 0.01, 0, 2}),
                                         motorcycle("motorcyclePitchYaw", {0.5, -2, 0.02, 2, -2})),
                         [](const auto& info) { return std::string(info.param.name); });

// A large pair read as the mixer reads it for --align: JPEG files, their
// copies decoded at half their size and averaged down to the working width,
// where the details are matched; the correction is given in the large
// pair's pixels. OpenCV's aloe pair, three times its size, distorted as
// above: what is left is measured in the large pair's pixels against the
// same limits as the small pairs.
TEST(AlignmentOfALargePair, FromCopiesDecodedReducedLeavesAtMostAThirdOfAPixel)
{
    cv::Mat left, right, distorted;
    cv::resize(readColour(OpenCvData / "aloeL.jpg"), left, {}, 3, 3, cv::INTER_CUBIC);
    cv::resize(readColour(OpenCvData / "aloeR.jpg"), right, {}, 3, 3, cv::INTER_CUBIC);
    const cv::Matx33d distortion = Distortion{3, 3, 0.03, 0, 0}.matrix(right.size());
    cv::warpPerspective(right, distorted, distortion, right.size(), cv::INTER_CUBIC,
                        cv::BORDER_REPLICATE);
    const testing_support::ScratchDirectory dir;
    const std::string leftFile = (dir / "left.jpg").string(),
                      rightFile = (dir / "right.jpg").string();
    cv::imwrite(leftFile, left, {cv::IMWRITE_JPEG_QUALITY, 95});
    cv::imwrite(rightFile, distorted, {cv::IMWRITE_JPEG_QUALITY, 95});
    const ReducedCopy leftCopy =
        ReadReducedCopy(OpenPictureRows(leftFile), AlignWorkingWidth, leftFile);
    const ReducedCopy rightCopy =
        ReadReducedCopy(OpenPictureRows(rightFile), AlignWorkingWidth, rightFile);
    ASSERT_EQ(leftCopy.picture.Width(), AlignWorkingWidth);
    const auto copyOf = [](const ReducedCopy& copy) {
        return ViewCopy{{copy.picture.RowUnchecked(0), copy.picture.Width(), copy.picture.Height(),
                         3 * std::size_t(copy.picture.Width())},
                        copy.viewSize};
    };
    const AlignmentEstimate estimate =
        EstimateAlignment(copyOf(leftCopy), copyOf(rightCopy), Convergence::None);
    const std::vector<double> residuals = verticalResiduals(estimate, distortion, right.size(), 8);
    ASSERT_GT(residuals.size(), 1000u);
    const double median = percentile(residuals, 0.5), high = percentile(residuals, 0.95);
    std::cout << "large aloe pair: vertical disparity left " << median << " px median, " << high
              << " px at the 95th percentile\n";
    EXPECT_LE(median, 0.3);
    EXPECT_LE(high, 1.0);
}

// OpenCV's chessboard corners of a view, in the detector's order turned, if
// need be, to run the same way as along.
std::vector<cv::Point2f> chessboardCorners(const cv::Mat& picture,
                                           const std::vector<cv::Point2f>* along = nullptr)
{
    std::vector<cv::Point2f> corners;
    cv::Mat grey;
    cv::cvtColor(picture, grey, cv::COLOR_BGR2GRAY);
    if (!cv::findChessboardCorners(grey, {9, 6}, corners))
        return corners;
    cv::cornerSubPix(grey, corners, {11, 11}, {-1, -1},
                     {cv::TermCriteria::EPS + cv::TermCriteria::COUNT, 30, 0.01});
    // The detector may number a board from either end.
    if (along && (corners.back() - corners.front()).dot(along->back() - along->front()) < 0)
        std::reverse(corners.begin(), corners.end());
    return corners;
}

// Where a detail seen at point belongs in a view straightened as the
// estimate says: lensDistortion, about the view's centre, in half widths of
// the left view.
cv::Point2d straightened(cv::Point2d point, const AlignmentEstimate& estimate, cv::Size view)
{
    const cv::Point2d centre((view.width - 1) / 2.0, (view.height - 1) / 2.0);
    const cv::Point2d offset = (point - centre) / (estimate.leftSize.width / 2.0);
    return centre + (point - centre) / (1 + estimate.lensDistortion * offset.dot(offset));
}

// The rig's pairs start about 13 px apart vertically, and its lenses bend
// lines (k1 about −0.27) while the board stands far nearer than the room
// behind it, so that no correction of the right view alone lines both up.
// The corners are taken through the full correction of each view; where the
// cropped views still show the whole board, the detector must find it there
// too, where the correction put it.
TEST(AlignmentOfARealRig, BringsChessboardCornersCloserVertically)
{
    std::vector<double> before, after;
    int boardsFoundAligned = 0;
    for (int i = 1; i <= 14; ++i) {
        char number[12];
        std::snprintf(number, sizeof number, "%02d", i);
        const auto leftPath = OpenCvData / ("left" + std::string(number) + ".jpg");
        if (!std::filesystem::exists(leftPath))
            continue; // the set has no pair 10
        const cv::Mat left = readColour(leftPath);
        const cv::Mat right = readColour(OpenCvData / ("right" + std::string(number) + ".jpg"));
        const auto leftCorners = chessboardCorners(left);
        const auto rightCorners = chessboardCorners(right, &leftCorners);
        ASSERT_EQ(leftCorners.size(), 54u) << number;
        ASSERT_EQ(rightCorners.size(), 54u) << number;
        const AlignmentEstimate estimate =
            EstimateAlignment(viewOf(left), viewOf(right), Convergence::None);
        const cv::Matx33d correction(estimate.correction.homography.data());
        const cv::Point2d cropCorner(estimate.crop.x, estimate.crop.y);
        std::vector<cv::Point2d> correctedLeft, correctedRight;
        for (std::size_t c = 0; c < leftCorners.size(); ++c) {
            correctedLeft.push_back(straightened(leftCorners[c], estimate, left.size()) -
                                    cropCorner);
            correctedRight.push_back(
                apply(correction, straightened(rightCorners[c], estimate, right.size())) -
                cropCorner);
            before.push_back(std::abs(rightCorners[c].y - leftCorners[c].y));
            after.push_back(std::abs(correctedRight[c].y - correctedLeft[c].y));
        }
        const auto [alignedLeft, alignedRight] = alignedViews(left, right, estimate);
        for (const auto& [aligned, corrected] :
             {std::pair{&alignedLeft, &correctedLeft}, {&alignedRight, &correctedRight}}) {
            const auto found = chessboardCorners(*aligned, &leftCorners);
            if (found.empty())
                continue; // the crop cuts the board
            ++boardsFoundAligned;
            // A corner near the crop's edge or the holder's hand may be
            // placed off by a pixel or two; the board as a whole must agree.
            std::vector<double> gaps;
            for (std::size_t c = 0; c < found.size(); ++c)
                gaps.push_back(cv::norm(cv::Point2d(found[c]) - (*corrected)[c]));
            EXPECT_LT(percentile(gaps, 0.5), 0.15) << number;
        }
        std::cout << "pair " << number << ": lens " << estimate.lensDistortion << ", "
                  << estimate.matches << " matches, corners "
                  << percentile({after.end() - 54, after.end()}, 0.5) << " px apart median\n";
    }
    ASSERT_GT(after.size(), 500u);
    std::cout << "chessboard corners apart vertically: before " << percentile(before, 0.5)
              << " px median, after " << percentile(after, 0.5) << " px median, "
              << percentile(after, 0.95) << " px at the 95th percentile\n";
    EXPECT_GT(boardsFoundAligned, 13);
    EXPECT_GT(percentile(before, 0.5), 5.0);
    EXPECT_LE(percentile(after, 0.5), 1.0);
}

cv::Mat matOf(TBitmap24& picture)
{
    return {picture.Height(), picture.Width(), CV_8UC3, picture.RowUnchecked(0),
            std::size_t(picture.Width()) * 3};
}

// Where area of the left view lies in the right one, right against left,
// found by normalised cross-correlation within reach pixels across and 8 down.
cv::Point2d offsetOf(const cv::Mat& left, const cv::Mat& right, cv::Rect area, int reach)
{
    cv::Mat scores;
    const cv::Rect window(area.x - reach, area.y - 8, area.width + 2 * reach, area.height + 16);
    cv::matchTemplate(right(window & cv::Rect({}, right.size())), left(area), scores,
                      cv::TM_CCOEFF_NORMED);
    cv::Point best;
    cv::minMaxLoc(scores, nullptr, nullptr, nullptr, &best);
    const cv::Point origin = (window & cv::Rect({}, right.size())).tl();
    return {double(best.x + origin.x - area.x), double(best.y + origin.y - area.y)};
}

struct MpoCase {
    const char* name;
    // Far background, in the left view, picked by eye.
    cv::Rect background;
};

class AlignmentOfARealMpo : public testing::TestWithParam<MpoCase> {};

// The aligned pair, as --align --converge far would mix it, shows the far
// background at the same place in both views.
TEST_P(AlignmentOfARealMpo, PutsTheFarBackgroundOnTheScreen)
{
    StereoViews views =
        ReadStereoInput({(AlignData / (std::string(GetParam().name) + ".mpo")).string()});
    cv::Mat left = matOf(views.left), right = matOf(views.right);
    const AlignmentEstimate estimate =
        EstimateAlignment(viewOf(left), viewOf(right), Convergence::Far);
    const PixelRect& crop = estimate.crop;
    const auto [alignedLeft, alignedRight] = alignedViews(left, right, estimate);
    const cv::Rect background = GetParam().background - cv::Point(crop.x, crop.y);
    const cv::Point2d after =
        offsetOf(alignedLeft, alignedRight, background & cv::Rect({}, alignedLeft.size()), 20);
    std::cout << GetParam().name << ": background " << after << " px apart after alignment\n";
    EXPECT_LE(std::abs(after.x), 2);
    EXPECT_LE(std::abs(after.y), 2);
}

INSTANTIATE_TEST_SUITE_P(Files, AlignmentOfARealMpo,
                         testing::Values(MpoCase{"sugarshack", {450, 5, 170, 110}},
                                         MpoCase{"frozenpond", {440, 5, 170, 90}}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace orva
