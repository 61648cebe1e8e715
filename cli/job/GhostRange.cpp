#include "cli/job/GhostRange.h"

#include "core/mix/AnaglyphComposer.h"
#include "core/mix/StereoShift.h"
#include "core/mix/StreamedMix.h"
#include "core/mix/crosstalk/GhostHeadroom.h"
#include "core/picture/PictureRows.h"
#include "core/picture/ScaledRows.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace orva {
namespace {

// Measures each row rather than making it.
class HeadroomMeasure final : public RowComposer {
public:
    HeadroomMeasure(const AnaglyphComposer& anaglyph, GhostHeadroom& headroom)
        : anaglyph_(anaglyph), headroom_(headroom)
    {
    }
    std::int64_t ResultWidth(std::int64_t viewWidth) const override { return viewWidth; }
    void ComposeRow(const std::uint8_t* left, const std::uint8_t* right, std::uint8_t*,
                    int viewWidth) const override
    {
        anaglyph_.MeasureRow(left, right, viewWidth, headroom_);
    }

private:
    const AnaglyphComposer& anaglyph_;
    GhostHeadroom& headroom_;
};

// Keeps no row.
class NoSink final : public RowSink {
public:
    void Begin(int, int) override {}
    void WriteRows(int, int, const std::uint8_t*, std::size_t) override {}
    void Finish() override {}
};

} // namespace

GhostCancelling MeasureGhostRoom(ReducedCopies copies, const MixSettings& composition)
{
    const double viewWidth = copies.left.viewSize.width;
    const std::unique_ptr<RowSource> left =
        ReducedView(std::make_unique<PictureRows>(std::move(copies.left.picture)), GhostCopyWidth);
    std::unique_ptr<RowSource> right =
        ReducedView(std::make_unique<PictureRows>(std::move(copies.right.picture)), GhostCopyWidth);
    // A view that decodes reduced may come out narrower than one that does not.
    if (right->Width() != left->Width() || right->Height() != left->Height())
        right = std::make_unique<ScaledRows>(std::move(right), left->Width(), left->Height());
    const double scale = left->Width() / viewWidth;

    MixSettings reduced = composition;
    reduced.ghost->left = {};
    reduced.ghost->right = {};
    reduced.depth = static_cast<int>(std::lround(composition.depth * scale));
    reduced.upDown = static_cast<int>(std::lround(composition.upDown * scale));
    const AnaglyphComposer anaglyph(reduced);
    GhostHeadroom headroom;
    NoSink nowhere;
    if (!StreamedMixSize(*left, *right, reduced).empty())
        MixStreamed(*left, *right, SplitShift(reduced.depth, reduced.upDown),
                    HeadroomMeasure(anaglyph, headroom), nowhere);
    left->Finish();
    right->Finish();
    GhostCancelling measured = *composition.ghost;
    measured.left = headroom.Left();
    measured.right = headroom.Right();
    return anaglyph.Shown(measured);
}

} // namespace orva
