#include "cli/job/ViewSizes.h"

#include "core/files/FileError.h"
#include "core/picture/ScaledRows.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace orva {
namespace {

// See MatchSizes.
constexpr double ResolutionStep = 1.02;
constexpr double AspectTolerance = 1.01;

// How many times larger one length is than the other, at least 1.
double ratio(int a, int b)
{
    return a > b ? double(a) / b : double(b) / a;
}

std::string sizeText(ViewSize size)
{
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

// −1 portrait, 0 square, 1 landscape.
int orientation(ViewSize size)
{
    return (size.width > size.height) - (size.width < size.height);
}

ViewSize sizeOf(const RowSource& view)
{
    return {view.Width(), view.Height()};
}

// "left.jpg" for a view of its own file, "its left view" for one of a pair
// in one file, which the message already names.
std::string viewName(const ViewFiles& files, bool right)
{
    if (files.Shared())
        return right ? "its right view" : "its left view";
    return right ? files.right : files.left;
}

} // namespace

SizeMatch MatchSizes(ViewSize left, ViewSize right)
{
    if (left == right || orientation(left) != orientation(right))
        return {};
    const bool leftLarger = left.width > right.width && left.height > right.height;
    const bool rightLarger = left.width < right.width && left.height < right.height;
    const double across = ratio(left.width, right.width);
    const double down = ratio(left.height, right.height);
    if ((leftLarger || rightLarger) && across > ResolutionStep && down > ResolutionStep) {
        if (std::max(across, down) / std::min(across, down) > AspectTolerance)
            return {SizeMatch::Step::Refuse};
        const ViewSize larger = leftLarger ? left : right;
        const ViewSize smaller = leftLarger ? right : left;
        const int height = int(std::lround(double(larger.height) * smaller.width / larger.width));
        return {leftLarger ? SizeMatch::Step::ScaleLeft : SizeMatch::Step::ScaleRight,
                {smaller.width, height}};
    }
    return {};
}

StereoRows BringToOneSize(StereoRows views, Notes& notes)
{
    const ViewFiles& files = views.files;
    const ViewSize left = sizeOf(*views.left), right = sizeOf(*views.right);
    const SizeMatch match = MatchSizes(left, right);
    if (match.step == SizeMatch::Step::Keep) {
        if (left != right)
            notes.Say(
                files.left + ": " + (files.Shared() ? "left view " : "") + sizeText(left) + ", " +
                viewName(files, true) + ' ' + sizeText(right) + ": both cut to the " +
                sizeText({std::min(left.width, right.width), std::min(left.height, right.height)}) +
                " they share");
        return views;
    }
    if (match.step == SizeMatch::Step::Refuse)
        throw FileError(files.left, "cannot mix views of different aspect ratios: " +
                                        viewName(files, false) + " is " + sizeText(left) + ", " +
                                        viewName(files, true) + " is " + sizeText(right));
    const bool scaleRight = match.step == SizeMatch::Step::ScaleRight;
    std::unique_ptr<RowSource>& scaled = scaleRight ? views.right : views.left;
    notes.Say((scaleRight ? files.right : files.left) + ": " +
              (files.Shared() ? (scaleRight ? "right view " : "left view ") : "") +
              sizeText(sizeOf(*scaled)) + " scaled to " + sizeText(match.scaledSize) +
              " to match " + viewName(files, !scaleRight));
    scaled = std::make_unique<ScaledRows>(std::move(scaled), match.scaledSize.width,
                                          match.scaledSize.height);
    return views;
}

} // namespace orva
