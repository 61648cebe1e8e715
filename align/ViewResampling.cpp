/*
 * Works backwards from each output pixel to the source position it shows. With a zero lens term
 * the whole map is one matrix product, and a single OpenCV warp does it. Otherwise sourcePositions
 * fills a table for each band of rows and remap samples the source there; the bands run in
 * parallel and write separate rows of out.
 */
#include "align/ViewResampling.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>

namespace orva {
namespace {

// Rows resampled at a time: their source positions fit in the caches.
constexpr int BandRows = 32;

// The source positions of one band of output rows, through the lens.
void sourcePositions(const ViewResampling& resampling, int top, cv::Mat& positions)
{
    const cv::Matx33d& m = resampling.outputToStraight;
    const cv::Matx33d& s = resampling.fitToSource;
    for (int y = 0; y < positions.rows; ++y) {
        auto* row = positions.ptr<cv::Vec2f>(y);
        for (int x = 0; x < positions.cols; ++x) {
            const double w = m(2, 0) * x + m(2, 1) * (top + y) + m(2, 2);
            const cv::Point2d seen =
                resampling.lens.seen({(m(0, 0) * x + m(0, 1) * (top + y) + m(0, 2)) / w,
                                      (m(1, 0) * x + m(1, 1) * (top + y) + m(1, 2)) / w});
            // There is no division here and the last row of fitToSource is not read, so that
            // matrix has to be affine.
            row[x] = {float(s(0, 0) * seen.x + s(0, 1) * seen.y + s(0, 2)),
                      float(s(1, 0) * seen.x + s(1, 1) * seen.y + s(1, 2))};
        }
    }
}

} // namespace

void ResampleView(const cv::Mat& source, const ViewResampling& resampling, cv::Mat& out,
                  int interpolation)
{
    // Straight lenses leave a projective map, which OpenCV's own warp
    // resamples fastest.
    if (resampling.lens.k == 0) {
        // The product already leads from output to source, so WARP_INVERSE_MAP keeps OpenCV from
        // inverting it.
        cv::warpPerspective(source, out, resampling.fitToSource * resampling.outputToStraight,
                            out.size(), interpolation | cv::WARP_INVERSE_MAP, cv::BORDER_REPLICATE);
        return;
    }
    // Rounded up so that a short last band counts: 100 rows give 4 bands, the last of 4 rows.
    const int bands = (out.rows + BandRows - 1) / BandRows;
    cv::parallel_for_(cv::Range(0, bands), [&](const cv::Range& range) {
        cv::Mat positions, fixedPositions, fractions;
        for (int band = range.start; band < range.end; ++band) {
            const int top = band * BandRows, rows = std::min(BandRows, out.rows - top);
            positions.create(rows, out.cols, CV_32FC2);
            sourcePositions(resampling, top, positions);
            cv::convertMaps(positions, cv::noArray(), fixedPositions, fractions, CV_16SC2);
            // A header onto out's own pixels: remap writes in place only while out has the
            // source's type, otherwise it would allocate a new picture and leave out unfilled.
            cv::Mat target = out.rowRange(top, top + rows);
            cv::remap(source, target, fixedPositions, fractions, interpolation,
                      cv::BORDER_REPLICATE);
        }
    });
}

} // namespace orva
