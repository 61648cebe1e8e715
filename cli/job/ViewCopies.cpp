#include "cli/job/ViewCopies.h"

#include "core/picture/ScaledRows.h"
#include "formats/PictureFiles.h"

#include <algorithm>
#include <cmath>

namespace orva {
namespace {

// The largest reduction of 2, 4 or 8 that keeps width at least the working
// width: matching on less places details less precisely (a 6000-pixel view
// decoded at 1/4, 1500 pixels, left twice the vertical disparity of one
// decoded at 1/2 and averaged down to 1600).
int reductionFor(int width)
{
    int factor = 8;
    while (factor > 1 && width / factor < AlignWorkingWidth)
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
