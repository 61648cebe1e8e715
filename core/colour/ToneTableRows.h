#pragma once

#include "core/colour/ColourTransfer.h"
#include "core/picture/RowSource.h"

#include <array>
#include <memory>
#include <vector>

namespace orva {

// A picture's rows with each channel taken through its table of 256 values,
// a band at a time as they are read.
class ToneTableRows : public RowSource {
public:
    ToneTableRows(std::unique_ptr<RowSource> source, const ColourTransfer& transfer);

    int Width() const override { return source_->Width(); }
    int Height() const override { return source_->Height(); }
    bool ReadsBottomUp() const override { return source_->ReadsBottomUp(); }
    bool Decodes() const override { return source_->Decodes(); }
    int DecodeReduced(int most) override { return source_->DecodeReduced(most); }
    void Start(int first, bool bottomUp, int bandRows) override;
    void ReadRows(std::span<const std::uint8_t*> rows) override;
    void Finish() override { source_->Finish(); }
    const PictureMetadata& Metadata() const override { return source_->Metadata(); }

private:
    std::unique_ptr<RowSource> source_;
    std::array<std::array<std::uint8_t, 256>, 3> tables_;
    std::vector<std::uint8_t> band_;
};

} // namespace orva
