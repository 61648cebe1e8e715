#pragma once

#include "core/picture/Bitmap24.h"
#include "core/picture/RowSink.h"
#include "core/picture/RowSource.h"

#include <memory>

namespace orva {

// A picture held whole in memory, read as rows in either direction: what
// cannot be decoded row by row (a turned JPEG, an interlaced PNG, a BMP
// variant stored out of order) is read whole and then mixed like the rest.
class PictureRows : public RowSource {
public:
    // metadata: what the picture's file said besides its pixels.
    explicit PictureRows(TBitmap24 picture, PictureMetadata metadata = {})
        : picture_(std::make_shared<const TBitmap24>(std::move(picture))),
          metadata_(std::move(metadata))
    {
    }

    // The rows of a picture read where it is, not copied: the caller keeps it,
    // unchanged, for as long as they are read.
    static PictureRows Borrowing(const TBitmap24& picture)
    {
        return PictureRows(std::shared_ptr<const TBitmap24>(std::shared_ptr<void>(), &picture), {});
    }

    // Another reader of the same picture, with a position of its own: two
    // views of one picture file are read whole once.
    std::unique_ptr<PictureRows> SecondReader() const
    {
        return std::unique_ptr<PictureRows>(new PictureRows(picture_, metadata_));
    }

    int Width() const override { return picture_->Width(); }
    int Height() const override { return picture_->Height(); }
    bool ReadsBottomUp() const override { return true; }
    void Start(int first, bool bottomUp, int bandRows) override;
    void ReadRows(std::span<const std::uint8_t*> rows) override;
    const PictureMetadata& Metadata() const override { return metadata_; }

private:
    PictureRows(std::shared_ptr<const TBitmap24> picture, PictureMetadata metadata)
        : picture_(std::move(picture)), metadata_(std::move(metadata))
    {
    }

    std::shared_ptr<const TBitmap24> picture_;
    PictureMetadata metadata_;
    int next_ = 0;
    int step_ = 1;
};

// Reads every row of source into a picture, then lets it check the rest of
// its file.
TBitmap24 ReadAllRows(RowSource& source);

// Feeds every row of picture to sink, top row first, in bands.
void WritePictureRows(const TBitmap24& picture, RowSink& sink);

} // namespace orva
