#include "formats/stereo/ViewRows.h"

#include "core/picture/PictureRows.h"
#include "formats/PictureFiles.h"

namespace orva {

ViewRows::ViewRows(std::unique_ptr<RowSource> whole, StereoLayout layout, bool second,
                   bool squeezed)
    : whole_(std::move(whole)), layout_(layout), second_(second),
      squeezed_(squeezed && layout != StereoLayout::OverUnder)
{
    placeInWhole();
}

void ViewRows::placeInWhole()
{
    width_ = whole_->Width();
    height_ = whole_->Height();
    if (layout_ == StereoLayout::OverUnder) {
        height_ /= 2;
        firstRow_ = second_ ? height_ : 0;
    } else {
        width_ /= 2;
        firstColumn_ = second_ ? width_ : 0;
        if (squeezed_)
            width_ *= 2;
    }
}

int ViewRows::DecodeReduced(int most)
{
    // The stored view's sides: a squeezed one holds half the width.
    const int storedWidth = squeezed_ ? width_ / 2 : width_;
    while (most > 1 && (storedWidth % most != 0 || height_ % most != 0))
        most /= 2;
    const int factor = whole_->DecodeReduced(most);
    placeInWhole();
    return factor;
}

void ViewRows::Start(int first, bool bottomUp, int bandRows)
{
    whole_->Start(firstRow_ + first, bottomUp, bandRows);
    if (squeezed_)
        stretched_.resize(3 * std::size_t(width_) * std::size_t(bandRows));
}

void ViewRows::ReadRows(std::span<const std::uint8_t*> rows)
{
    whole_->ReadRows(rows);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i] += 3 * std::size_t(firstColumn_);
        if (squeezed_) {
            std::uint8_t* row = stretched_.data() + 3 * std::size_t(width_) * i;
            StretchRowAcross(rows[i], width_ / 2, row);
            rows[i] = row;
        }
    }
}

StereoRows OpenLayoutRows(const std::string& path, StereoLayout layout, bool squeezed)
{
    if (squeezed && layout == StereoLayout::OverUnder) {
        const std::unique_ptr<RowSource> rows = OpenPictureRows(path);
        const TBitmap24 picture = ReadWholePicture(*rows, path);
        StereoViews views =
            Naming(path, [&] { return SplitStereoPicture(picture, layout, squeezed); });
        return {std::make_unique<PictureRows>(std::move(views.left), rows->Metadata()),
                std::make_unique<PictureRows>(std::move(views.right), rows->Metadata())};
    }
    std::unique_ptr<RowSource> first = OpenPictureRows(path);
    Naming(path, [&] { CheckSplittable(first->Width(), first->Height(), layout); });
    // A picture read whole (turned by its EXIF orientation, interlaced, from
    // a pipe) is read once for both views; one read row by row gets a second
    // reader of the file.
    const auto* whole = dynamic_cast<const PictureRows*>(first.get());
    std::unique_ptr<RowSource> second = whole ? whole->SecondReader() : OpenPictureRows(path);
    const bool crossEyed = layout == StereoLayout::CrossEyed;
    StereoRows views;
    views.left = std::make_unique<ViewRows>(std::move(first), layout, crossEyed, squeezed);
    views.right = std::make_unique<ViewRows>(std::move(second), layout, !crossEyed, squeezed);
    return views;
}

} // namespace orva
