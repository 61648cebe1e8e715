#pragma once

#include "core/picture/Bitmap24.h"
#include "core/picture/RowSink.h"
#include "core/picture/RowSource.h"

namespace orva {

// A picture held whole in memory, read as rows in either direction: what
// cannot be decoded row by row (a turned JPEG, an interlaced PNG, a BMP
// variant stored out of order) is read whole and then mixed like the rest.
class PictureRows : public RowSource {
public:
    explicit PictureRows(TBitmap24 picture) : picture_(std::move(picture)) {}

    int Width() const override { return picture_.Width(); }
    int Height() const override { return picture_.Height(); }
    bool ReadsBottomUp() const override { return true; }
    void Start(int first, bool bottomUp, int bandRows) override;
    void ReadRows(std::span<const std::uint8_t*> rows) override;

private:
    TBitmap24 picture_;
    int next_ = 0;
    int step_ = 1;
};

// Reads every row of source into a picture, then lets it check the rest of
// its file.
TBitmap24 ReadAllRows(RowSource& source);

// Feeds every row of picture to sink, top row first, in bands.
void WritePictureRows(const TBitmap24& picture, RowSink& sink);

} // namespace orva
