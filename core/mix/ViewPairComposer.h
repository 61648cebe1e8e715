#pragma once

#include "core/mix/Composer.h"

namespace orva {

// The two views side by side, their pixels as they are: no mixing method,
// channel offsets or tone curve, which are an anaglyph's. Half width squeezes
// each view to half its width, so the result is one view wide (an odd last
// column left out).
class ViewPairComposer final : public RowComposer {
public:
    struct Placement {
        bool rightFirst = false; // cross-eyed: the right view on the left
        bool halfWidth = false;
    };

    explicit ViewPairComposer(Placement placement) : placement_(placement) {}

    std::int64_t ResultWidth(std::int64_t viewWidth) const override;
    void ComposeRow(const std::uint8_t* left, const std::uint8_t* right, std::uint8_t* out,
                    int viewWidth) const override;

private:
    Placement placement_;
};

} // namespace orva
