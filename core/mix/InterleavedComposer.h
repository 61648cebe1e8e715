#pragma once

#include "core/mix/Composer.h"

namespace orva {

// The two views woven into one picture of a view's size, as 3-D monitors and
// projectors take them: result pixel (x, y) is the left view's pixel (x, y)
// where the pattern gives it to the left eye, else the right view's; each
// view keeps its own pixels at their places, none is moved or averaged.
class InterleavedComposer final : public Composer {
public:
    // What turns the eye from one pixel to the next: the row, the column,
    // or both (a checkerboard). The left eye has the pixels where the
    // coordinates that turn it, counted from 0, add up to an even number.
    struct Pattern {
        bool byRow = false;
        bool byColumn = false;
    };

    explicit InterleavedComposer(Pattern pattern) : pattern_(pattern) {}

    std::int64_t ResultWidth(std::int64_t viewWidth) const override { return viewWidth; }
    void ComposeBand(const ComposedBand& band) const override;

private:
    Pattern pattern_;
};

} // namespace orva
