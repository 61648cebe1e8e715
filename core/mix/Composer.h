#pragma once

#include <cstdint>
#include <span>

namespace orva {

// A band of result rows to make, top down, and the rows of both views at the
// same heights, each from the mixed area's left edge (B, G, R bytes).
struct ComposedBand {
    // The first row's number in the result, counted from its top.
    int top = 0;
    int viewWidth = 0;
    std::span<const std::uint8_t* const> left;
    std::span<const std::uint8_t* const> right;
    // Each ResultWidth(viewWidth) pixels.
    std::span<std::uint8_t* const> out;
};

// Decides how the two views make the result: how wide it is and what each of
// its rows holds. Result row y is made from the rows of the views at height y,
// so the result is as tall as the views' mixed area; what it takes of them
// may depend on y, as a layout that interleaves the views' rows does.
class Composer {
public:
    virtual ~Composer() = default;

    // The result's width for views viewWidth pixels wide.
    virtual std::int64_t ResultWidth(std::int64_t viewWidth) const = 0;

    virtual void ComposeBand(const ComposedBand& band) const = 0;
};

// A composer that makes every result row alike, whatever its height.
class RowComposer : public Composer {
public:
    void ComposeBand(const ComposedBand& band) const final;

    // Writes a row of ResultWidth(viewWidth) pixels to out from a row of
    // viewWidth pixels of each view.
    virtual void ComposeRow(const std::uint8_t* left, const std::uint8_t* right, std::uint8_t* out,
                            int viewWidth) const = 0;
};

} // namespace orva
