#pragma once

#include "core/files/RowSpool.h"
#include "core/picture/RowSink.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace orva {

// Takes rows that hold the left view's row then the right view's, side by
// side, and gives sink the views over-under: the left one on top, each at
// half height when asked (each pair of rows averaged, an odd last row left
// out). The top half of a file needs every row of the left view before any
// of the right's, while the views are read together row by row: where the
// file puts bands in their place in any order (a BMP that can seek), both
// views' rows go there as they come; else the left view's rows go to the
// file as they come, the right view's to a temporary file (RowSpool), which
// is copied in after them. Either way memory holds a band of each view
// whatever the picture's size.
class StackedSink final : public RowSink {
public:
    StackedSink(RowSink& sink, bool halfHeight) : sink_(sink), halfHeight_(halfHeight) {}

    void SetMetadata(const PictureMetadata& metadata) override { sink_.SetMetadata(metadata); }
    // width: both views' rows, side by side; height: a view's.
    void Begin(int width, int height) override;
    void WriteRows(int top, int count, const std::uint8_t* band, std::size_t stride) override;
    void Finish() override;

private:
    // Rows of one half of the result, gathered until sink takes them.
    struct Band {
        std::vector<std::uint8_t> rows;
        int top = 0;
        int count = 0;
    };

    // Takes the next result row of the top half, and of the bottom half.
    void place(const std::uint8_t* left, const std::uint8_t* right);
    // Puts a row into a band, and the band into sink when full.
    void put(Band& band, const std::uint8_t* row);
    void write(Band& band);

    RowSink& sink_;
    bool halfHeight_;
    int viewWidth_ = 0;
    // Result rows of each view.
    int viewRows_ = 0;
    std::size_t stride_ = 0;
    int bandRows_ = 0;
    Band top_;
    Band bottom_;
    // The right view's rows, where sink cannot take them before the left's.
    std::optional<RowSpool> putAside_;
    // The upper row of a pair, when halving.
    std::vector<std::uint8_t> upper_;
    std::vector<std::uint8_t> averaged_;
};

} // namespace orva
