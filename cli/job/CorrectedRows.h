#pragma once

#include "align/AlignModuleEntry.h"
#include "core/picture/RowSource.h"
#include "core/picture/RowWindow.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orva {

// A view of an aligned pair corrected as the estimate says and cropped to
// the part both views show, made a band at a time by the aligner module from
// a window of the view's rows, which are read downwards as the bands need
// them: memory holds a few bands of each, whatever the picture's height.
class CorrectedRows : public RowSource {
public:
    // file: what errors name.
    CorrectedRows(std::unique_ptr<RowSource> view, const AlignmentEstimate& estimate,
                  PairView which, const AlignModuleFunctions& module, std::string file);

    int Width() const override { return estimate_.crop.width; }
    int Height() const override { return estimate_.crop.height; }
    // Resampling costs as much as decoding: reading beside the other view pays.
    bool Decodes() const override { return true; }
    void Start(int first, bool bottomUp, int bandRows) override;
    void ReadRows(std::span<const std::uint8_t*> rows) override;
    void Finish() override { view_->Finish(); }
    const PictureMetadata& Metadata() const override { return view_->Metadata(); }

private:
    // Makes count corrected rows from row top on.
    void correct(int top, int count);

    std::unique_ptr<RowSource> view_;
    AlignmentEstimate estimate_;
    PairView which_;
    const AlignModuleFunctions& module_;
    std::string file_;
    std::optional<RowWindow> window_;
    int bandRows_ = 0;
    // The corrected rows made last: bandTop_ .. bandTop_ + bandCount_ − 1.
    std::vector<std::uint8_t> band_;
    int bandTop_ = 0;
    int bandCount_ = 0;
    int next_ = 0;
};

} // namespace orva
