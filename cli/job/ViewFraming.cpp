#include "cli/job/ViewFraming.h"

#include "core/files/FileError.h"
#include "core/picture/CroppedRows.h"
#include "core/picture/ScaledRows.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace orva {
namespace {

std::string sizeText(int width, int height)
{
    return std::to_string(width) + " × " + std::to_string(height);
}

std::string numberText(double number)
{
    std::ostringstream text;
    text << number;
    return text.str();
}

// The largest rectangle of ratio in width × height, centred; empty when the
// ratio is too long or too tall for a pixel of it.
CroppedRows::Rectangle centredRatio(int width, int height, AspectRatio ratio)
{
    // Whichever side the ratio fills, the other is cut to it, rounded down
    // but for the last hair of rounding error.
    const double across = height * ratio.width / ratio.height;
    int w = width, h = height;
    if (across < width)
        w = int(std::floor(across + 1e-9));
    else
        h = int(std::floor(width * ratio.height / ratio.width + 1e-9));
    return {(width - w) / 2, (height - h) / 2, w, h};
}

} // namespace

StereoRows FrameViews(StereoRows views, const ViewFraming& framing, Notes& notes)
{
    const std::string file = views.files.left;
    if (!framing.crop && !framing.resize)
        return views;
    // What both views show, as the mix takes it: their common size from the top left.
    const int width = std::min(views.left->Width(), views.right->Width());
    const int height = std::min(views.left->Height(), views.right->Height());
    CroppedRows::Rectangle area{0, 0, width, height};
    if (framing.crop) {
        area = centredRatio(width, height, *framing.crop);
        if (area.width < 1 || area.height < 1)
            throw FileError(file, "--crop " + numberText(framing.crop->width) + ":" +
                                      numberText(framing.crop->height) +
                                      " leaves no pixel of views " + sizeText(width, height));
    }
    views.left = std::make_unique<CroppedRows>(std::move(views.left), area);
    views.right = std::make_unique<CroppedRows>(std::move(views.right), area);
    if (!framing.resize)
        return views;
    const ViewResize& resize = *framing.resize;
    const int side = resize.byHeight ? area.height : area.width;
    if (resize.pixels >= side) {
        notes.Say(file + ": views " + sizeText(area.width, area.height) + " are no " +
                  (resize.byHeight ? "taller" : "wider") + " than --resize " +
                  (resize.byHeight ? "x" : "") + std::to_string(resize.pixels) +
                  ": mixed at their size, as resizing only reduces");
        return views;
    }
    const double scale = double(resize.pixels) / side;
    const int newWidth =
        resize.byHeight ? std::max(1, int(std::lround(area.width * scale))) : resize.pixels;
    const int newHeight =
        resize.byHeight ? resize.pixels : std::max(1, int(std::lround(area.height * scale)));
    views.left = std::make_unique<ScaledRows>(std::move(views.left), newWidth, newHeight);
    views.right = std::make_unique<ScaledRows>(std::move(views.right), newWidth, newHeight);
    return views;
}

} // namespace orva
