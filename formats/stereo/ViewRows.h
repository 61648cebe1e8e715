#pragma once

#include "core/picture/RowSource.h"
#include "formats/stereo/SideBySide.h"
#include "formats/stereo/StereoViews.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace orva {

// One view of a picture that holds both, read from the whole picture's rows
// as the mix asks for them: the left or right half of each row (side by
// side), or the upper or lower half of the rows (over-under). A squeezed
// side-by-side view is stretched across row by row, as SplitStereoPicture
// stretches it.
class ViewRows : public RowSource {
public:
    // second: the right half of each row, or the lower half of the rows.
    ViewRows(std::unique_ptr<RowSource> whole, StereoLayout layout, bool second, bool squeezed);

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    bool ReadsBottomUp() const override { return whole_->ReadsBottomUp(); }
    bool Decodes() const override { return whole_->Decodes(); }
    // By a factor that also divides this view's sides, so that the reduced
    // picture still splits into two equal views.
    int DecodeReduced(int most) override;
    void Start(int first, bool bottomUp, int bandRows) override;
    void ReadRows(std::span<const std::uint8_t*> rows) override;
    void Finish() override { whole_->Finish(); }
    const PictureMetadata& Metadata() const override { return whole_->Metadata(); }

private:
    // The view's place in the whole picture, from the whole's size.
    void placeInWhole();

    std::unique_ptr<RowSource> whole_;
    StereoLayout layout_;
    bool second_;
    bool squeezed_;
    int width_ = 0;
    int height_ = 0;
    int firstColumn_ = 0;
    int firstRow_ = 0;
    std::vector<std::uint8_t> stretched_; // a band of stretched rows
};

// Both views of the picture file at path, the left one first, each read through a reader of its
// own, so that the two are decoded at the same time as two files are. A
// picture that is read whole (a JPEG turned by its EXIF orientation, an
// interlaced PNG, a pipe) is read once, both views reading its rows. A
// squeezed over-under picture, whose rows need their neighbours, is read
// whole and split. Throws FileError naming the file, FormatError when the
// picture cannot be split into two views.
StereoRows OpenLayoutRows(const std::string& path, StereoLayout layout, bool squeezed);

} // namespace orva
