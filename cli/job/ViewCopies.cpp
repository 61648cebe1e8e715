#include "cli/job/ViewCopies.h"

#include "core/mix/BandWorker.h"
#include "core/picture/ScaledRows.h"
#include "formats/PictureFiles.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>

namespace orva {
namespace {

// The largest reduction of 2, 4 or 8 that keeps from at least to: a copy
// decoded narrower and not averaged places details less precisely (a
// 6000-pixel view decoded at 1/4, 1500 pixels, left the aligner twice the
// vertical disparity of one decoded at 1/2 and averaged down to 1600).
int reductionFor(int from, int to)
{
    int factor = 8;
    while (factor > 1 && from / factor < to)
        factor /= 2;
    return factor;
}

} // namespace

std::unique_ptr<RowSource> ReducedView(std::unique_ptr<RowSource> view, int width)
{
    if (view->Width() <= width)
        return view;
    const int height =
        std::max(1, int(std::lround(double(view->Height()) * width / view->Width())));
    view->DecodeReduced(reductionFor(view->Width(), width));
    if (view->Width() > width)
        view = std::make_unique<ScaledRows>(std::move(view), width, height);
    return view;
}

ReducedCopy ReadReducedCopy(std::unique_ptr<RowSource> view, int width, const std::string& file)
{
    const PixelSize size{view->Width(), view->Height()};
    view = ReducedView(std::move(view), width);
    return {ReadWholePicture(*view, file), size};
}

ReducedCopies ReadReducedCopies(StereoRows views, int width)
{
    const ViewFiles files = views.files;
    std::optional<ReducedCopy> left;
    BandWorker leftReader;
    leftReader.Start([&] { left = ReadReducedCopy(std::move(views.left), width, files.left); });
    std::optional<ReducedCopy> right;
    std::exception_ptr rightFailure;
    try {
        right = ReadReducedCopy(std::move(views.right), width, files.right);
    } catch (...) {
        rightFailure = std::current_exception();
    }
    // A failure of the left view's copy is told first, as reading one after the other would.
    leftReader.Wait();
    if (rightFailure)
        std::rethrow_exception(rightFailure);
    return {std::move(*left), std::move(*right), files};
}

} // namespace orva
