#pragma once

#include "core/files/SafeFileWriter.h"
#include "core/picture/RowSink.h"
#include "formats/jpeg/JpegEncoder.h"

namespace orva {

// Writes rows as a baseline JPEG file as they come. Throws WriteError.
class JpegRowSink : public RowSink {
public:
    JpegRowSink(SafeFileWriter& file, JpegSettings settings);

    // EXIF as an APP1 segment after the JFIF one, the ICC profile in APP2
    // segments; an EXIF block over an APP1 segment's 64 KB is left out.
    void SetMetadata(const PictureMetadata& metadata) override { metadata_ = metadata; }
    void Begin(int width, int height) override;
    void WriteRows(int top, int count, const std::uint8_t* band, std::size_t stride) override;
    void Finish() override;

private:
    JpegEncoder encoder_;
    PictureMetadata metadata_;
};

} // namespace orva
