#include "cli/job/CorrectedRows.h"

#include "core/files/FileError.h"

#include <algorithm>

namespace orva {
namespace {

// Corrected rows made at a time, at least: enough that the rows each band
// needs above and below its own (a roll's slope across the width) cost
// little, few enough that a band stays in the processor's caches.
constexpr int FewestBandRows = 64;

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
    window_.emplace(*view_);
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

void CorrectedRows::correct(int top, int count)
{
    if (band_.size() < 3 * std::size_t(Width()) * std::size_t(count))
        band_.resize(3 * std::size_t(Width()) * std::size_t(count));
    std::string error;
    RowSpan needed;
    if (!module_.sourceRows(estimate_, which_, top, count, needed, error))
        throw FileError(file_, error);
    const std::uint8_t* window = window_->Hold(needed.first, needed.last);
    const PixelView source{window, view_->Width(), needed.last - window_->Top() + 1,
                           window_->Stride()};
    const MutablePixelView out{band_.data(), Width(), count, 3 * std::size_t(Width())};
    if (!module_.correctRows(estimate_, which_, source, window_->Top(), top, out, error))
        throw FileError(file_, error);
    bandTop_ = top;
    bandCount_ = count;
}

} // namespace orva
