#pragma once

#include "core/mix/Composer.h"
#include "core/mix/MixSettings.h"
#include "core/mix/RowMixer.h"
#include "core/mix/crosstalk/CrosstalkCanceller.h"
#include "core/mix/crosstalk/GhostHeadroom.h"
#include "core/mix/projection/LinearProjection.h"

#include <optional>
#include <vector>

namespace orva {

// One anaglyph the width of a view, each row mixed by the kernel of the
// settings' method with their channel offsets and tone curve, its ghosts
// cancelled when the settings say so: in the projection of a method that
// projects, after mixing for the others, over the settings' range.
class AnaglyphComposer final : public RowComposer {
public:
    // Throws std::invalid_argument for ghosts to cancel after a projection
    // on encoded values, which has no light to cancel them in.
    explicit AnaglyphComposer(const MixSettings& settings);

    std::int64_t ResultWidth(std::int64_t viewWidth) const override;
    void ComposeRow(const std::uint8_t* left, const std::uint8_t* right, std::uint8_t* out,
                    int viewWidth) const override;

    // The ranges the ghosts are cancelled over: the settings', widened where
    // the kernels need it (CrosstalkCanceller::WithinKernelRange). Only with
    // ghosts to cancel.
    const GhostCancelling& ShownCancelling() const { return *shown_; }
    // The ranges measured by MeasureRow, widened as the settings' are. Only
    // with ghosts to cancel.
    GhostCancelling Shown(const GhostCancelling& measured) const
    {
        return canceller_->WithinKernelRange(measured);
    }

    // Adds to headroom the range of each pixel of the row cancelled, as if
    // shown over 0..1. Only with ghosts to cancel.
    void MeasureRow(const std::uint8_t* left, const std::uint8_t* right, int viewWidth,
                    GhostHeadroom& headroom) const;

private:
    RowMixer mixer_;
    std::optional<CrosstalkCanceller> canceller_;
    std::optional<GhostCancelling> shown_;
    // Whether the cancelling projects the views, in place of the mixer.
    bool cancelsWithin_ = false;
    // The cancelling (CrosstalkCanceller::Projection): of the views, or else
    // of the mixed row in mixed_ (which measuring uses too).
    std::optional<LinearProjection> cancelling_;
    mutable std::vector<std::uint8_t> mixed_;
};

} // namespace orva
