#include "cli/job/CorrectedRows.h"

#include "core/files/FileError.h"

#include <algorithm>

namespace orva {
namespace {

// Corrected rows made at a time, at least: enough that the rows each band
// needs above and below its own (a roll's slope across the width) cost
// little, few enough that a band stays in the processor's caches.
constexpr int FewestBandRows = 64;
// The view's rows read at a time.
constexpr int ViewBandRows = 16;

} // namespace

CorrectedRows::CorrectedRows(std::unique_ptr<RowSource> view, const AlignmentEstimate& estimate,
                             PairView which, const AlignModuleFunctions& module, std::string file)
    : view_(std::move(view)), estimate_(estimate), which_(which), module_(module),
      file_(std::move(file))
{
}

void CorrectedRows::Start(int first, bool, int bandRows)
{
    // Whole multiples of the reader's bands, so that each of its reads lies
    // in one band made here.
    bandRows_ = (FewestBandRows + bandRows - 1) / bandRows * bandRows;
    band_.resize(3 * std::size_t(Width()) * std::size_t(bandRows_));
    next_ = first;
    view_->Start(0, false, ViewBandRows);
    viewRows_.resize(ViewBandRows);
    // Rows of samples have room for one more, as the module reads one beyond.
    samples_.emplace((3 * std::size_t(Width()) + 1) * sizeof(std::int16_t),
                     [this](int first, int count, std::uint8_t* out, std::size_t stride) {
                         resampleAcross(first, count, out, stride);
                     });
    ahead_.emplace();
}

void CorrectedRows::ReadRows(std::span<const std::uint8_t*> rows)
{
    const int count = int(rows.size());
    if (next_ < bandTop_ || next_ + count > bandTop_ + bandCount_)
        correct(next_, std::min(std::max(bandRows_, count), Height() - next_));
    const std::size_t stride = 3 * std::size_t(Width());
    for (int i = 0; i < count; ++i)
        rows[std::size_t(i)] = band_.data() + std::size_t(next_ - bandTop_ + i) * stride;
    next_ += count;
}

void CorrectedRows::Finish()
{
    ahead_->Wait();
    view_->Finish();
}

void CorrectedRows::correct(int top, int count)
{
    ahead_->Wait();
    const bool prepared = nextSamples_ && top == bandTop_ + bandCount_ && count == bandRows_;
    const SampleRows samples = prepared ? *nextSamples_ : samplesFor(top, count);
    if (band_.size() < 3 * std::size_t(Width()) * std::size_t(count))
        band_.resize(3 * std::size_t(Width()) * std::size_t(count));
    std::string error;
    const MutablePixelView out{band_.data(), Width(), count, 3 * std::size_t(Width())};
    check(module_.resampleDown(estimate_, which_, samples, top, out, error), error);
    bandTop_ = top;
    bandCount_ = count;
    prepareNextBand();
}

SampleRows CorrectedRows::samplesFor(int top, int count)
{
    std::string error;
    RowSpan needed;
    check(module_.sourceRows(estimate_, which_, top, count, needed, error), error);
    const std::span<const std::uint8_t* const> rows = samples_->Hold(needed.first, needed.last);
    return {{reinterpret_cast<const std::int16_t* const*>(rows.data()), rows.size()},
            samples_->Top()};
}

void CorrectedRows::prepareNextBand()
{
    nextSamples_.reset();
    const int top = bandTop_ + bandCount_;
    if (top + bandRows_ > Height())
        return;
    ahead_->Start([this, top] { nextSamples_ = samplesFor(top, bandRows_); });
}

void CorrectedRows::resampleAcross(int first, int count, std::uint8_t* out, std::size_t stride)
{
    // Rows above the first one needed are read and passed over.
    while (viewRowsRead_ < first) {
        const int skipped = std::min(ViewBandRows, first - viewRowsRead_);
        view_->ReadRows({viewRows_.data(), std::size_t(skipped)});
        viewRowsRead_ += skipped;
    }
    std::string error;
    for (int done = 0; done < count;) {
        const int rows = std::min(ViewBandRows, count - done);
        view_->ReadRows({viewRows_.data(), std::size_t(rows)});
        check(module_.resampleAcross(estimate_, which_, viewRowsRead_,
                                     {viewRows_.data(), std::size_t(rows)},
                                     reinterpret_cast<std::int16_t*>(out + stride * done),
                                     stride / sizeof(std::int16_t), error),
              error);
        viewRowsRead_ += rows;
        done += rows;
    }
}

void CorrectedRows::check(bool done, const std::string& error) const
{
    if (!done)
        throw FileError(file_, error);
}

} // namespace orva
