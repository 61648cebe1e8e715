#include "cli/job/ViewCopies.h"

#include "core/picture/ScaledRows.h"
#include "formats/PictureFiles.h"

#include <algorithm>
#include <cmath>

namespace orva {
namespace {

// A copy decoded reduced keeps at least this share of the working width:
// matching on much less would place details less precisely.
constexpr int NarrowestCopy = AlignWorkingWidth * 3 / 4;

// The largest reduction of 2, 4 or 8 that keeps width at least NarrowestCopy.
int reductionFor(int width)
{
    int factor = 8;
    while (factor > 1 && width / factor < NarrowestCopy)
        factor /= 2;
    return factor;
}

} // namespace

AlignmentCopy ReadAlignmentCopy(std::unique_ptr<RowSource> view, const std::string& file)
{
    const PixelSize size{view->Width(), view->Height()};
    if (size.width > AlignWorkingWidth)
        view->DecodeReduced(reductionFor(size.width));
    if (view->Width() > AlignWorkingWidth) {
        const int height = std::max(
            1, int(std::lround(double(view->Height()) * AlignWorkingWidth / view->Width())));
        view = std::make_unique<ScaledRows>(std::move(view), AlignWorkingWidth, height);
    }
    return {ReadWholePicture(*view, file), size};
}

} // namespace orva
