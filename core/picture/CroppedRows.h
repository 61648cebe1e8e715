#pragma once

#include "core/picture/RowSource.h"

#include <memory>

namespace orva {

// A rectangle of a picture's rows: its columns x .. x + width − 1 of rows
// y .. y + height − 1, read through the source without copying.
class CroppedRows : public RowSource {
public:
    struct Rectangle {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    // area must lie within source.
    CroppedRows(std::unique_ptr<RowSource> source, Rectangle area)
        : source_(std::move(source)), area_(area)
    {
    }

    int Width() const override { return area_.width; }
    int Height() const override { return area_.height; }
    bool ReadsBottomUp() const override { return source_->ReadsBottomUp(); }
    bool Decodes() const override { return source_->Decodes(); }
    void Start(int first, bool bottomUp, int bandRows) override
    {
        source_->Start(area_.y + first, bottomUp, bandRows);
    }
    void ReadRows(std::span<const std::uint8_t*> rows) override
    {
        source_->ReadRows(rows);
        for (const std::uint8_t*& row : rows)
            row += 3 * std::size_t(area_.x);
    }
    void Finish() override { source_->Finish(); }
    const PictureMetadata& Metadata() const override { return source_->Metadata(); }

private:
    std::unique_ptr<RowSource> source_;
    Rectangle area_;
};

} // namespace orva
