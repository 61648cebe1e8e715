/*
 * Wraps another row source and recolours its rows while they pass through. The constructor
 * computes the three tables once; Start must come before ReadRows, as it sizes the band buffer
 * that the recoloured rows are written to.
 */
#include "core/colour/ToneTableRows.h"

namespace orva {

ToneTableRows::ToneTableRows(std::unique_ptr<RowSource> source, const ColourTransfer& transfer)
    : source_(std::move(source))
{
    for (std::size_t channel = 0; channel < 3; ++channel)
        tables_[channel] = ToneTable(transfer.channels[channel]);
}

void ToneTableRows::Start(int first, bool bottomUp, int bandRows)
{
    band_.resize(3 * std::size_t(source_->Width()) * std::size_t(bandRows));
    source_->Start(first, bottomUp, bandRows);
}

void ToneTableRows::ReadRows(std::span<const std::uint8_t*> rows)
{
    source_->ReadRows(rows);
    const std::size_t width = 3 * std::size_t(source_->Width());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        std::uint8_t* out = band_.data() + i * width;
        for (std::size_t x = 0; x < width; x += 3) {
            out[x] = tables_[0][rows[i][x]];
            out[x + 1] = tables_[1][rows[i][x + 1]];
            out[x + 2] = tables_[2][rows[i][x + 2]];
        }
        // The caller's pointer now leads into band_, so the row holds only until the next ReadRows
        // or Start.
        rows[i] = out;
    }
}

} // namespace orva
