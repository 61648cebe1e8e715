// The yardstick of MPO results: each view of a pair written as a JPEG file
// of its own, one after the other, by the mixer's own reader and JPEG writer
// at its default settings (quality 92, 4:4:4), in bands from the top down as
// a mix streams them.
#include "core/files/SafeFileWriter.h"
#include "formats/PictureFiles.h"
#include "formats/jpeg/JpegRowSink.h"

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: jpeg-views LEFT RIGHT LEFT-OUT.jpg RIGHT-OUT.jpg\n");
        return 2;
    }
    constexpr int Band = 64;
    for (int view = 0; view < 2; ++view) {
        const auto rows = orva::OpenPictureRows(argv[1 + view]);
        orva::SafeFileWriter file(argv[3 + view]);
        orva::JpegRowSink sink(file, {});
        sink.SetMetadata(rows->Metadata());
        sink.Begin(rows->Width(), rows->Height());
        rows->Start(0, false, Band);
        std::vector<const std::uint8_t*> band(Band);
        for (int top = 0; top < rows->Height(); top += Band) {
            const int count = std::min(Band, rows->Height() - top);
            rows->ReadRows({band.data(), static_cast<std::size_t>(count)});
            for (int i = 0; i < count; ++i)
                sink.WriteRows(top + i, 1, band[std::size_t(i)], 3 * std::size_t(rows->Width()));
        }
        sink.Finish();
        file.Commit();
    }
    return 0;
}
