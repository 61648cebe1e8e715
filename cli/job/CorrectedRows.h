#pragma once

#include "align/AlignModuleEntry.h"
#include "core/mix/BandWorker.h"
#include "core/picture/RowSource.h"
#include "core/picture/RowWindow.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orva {

// A view of an aligned pair corrected as the estimate says and cropped to
// the part both views show, made by the aligner module in its two passes:
// the view's rows are read and resampled across into a window of rows of
// samples, from which each band of corrected rows is resampled down. The
// next band's rows are read and resampled across on a thread of their own
// while the reader uses the band before. Memory holds a few bands, whatever
// the picture's height.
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
    void Finish() override;
    const PictureMetadata& Metadata() const override { return view_->Metadata(); }

private:
    // Makes count corrected rows from row top on into the band.
    void correct(int top, int count);
    // The rows of samples the corrected rows top .. top + count − 1 need, made.
    SampleRows samplesFor(int top, int count);
    // Starts making the samples of the band after the one made last.
    void prepareNextBand();
    // Reads the view's rows first .. first + count − 1 and resamples them across.
    void resampleAcross(int first, int count, std::uint8_t* out, std::size_t stride);
    void check(bool done, const std::string& error) const;

    std::unique_ptr<RowSource> view_;
    AlignmentEstimate estimate_;
    PairView which_;
    const AlignModuleFunctions& module_;
    std::string file_;
    int viewRowsRead_ = 0;
    std::vector<const std::uint8_t*> viewRows_;
    std::optional<RowWindow> samples_;
    int bandRows_ = 0;
    // The corrected rows made last: bandTop_ .. bandTop_ + bandCount_ − 1.
    std::vector<std::uint8_t> band_;
    int bandTop_ = 0;
    int bandCount_ = 0;
    int next_ = 0;
    // The rows of samples made ahead for the band after, and what made them.
    std::optional<SampleRows> nextSamples_;
    std::optional<BandWorker> ahead_;
};

} // namespace orva
