#include "formats/bmp/BmpFile.h"

#include "core/bmp/BmpFileBound.h"
#include "core/bmp/BmpReader.h"
#include "core/bmp/BmpRowSink.h"
#include "core/bmp/BmpRowStream.h"
#include "core/files/LoadError.h"
#include "core/picture/PictureRows.h"
#include "formats/mark/ResultMark.h"

#include <array>

#include <sys/xattr.h>

namespace orva {
namespace {

constexpr const char* MarkAttribute = "user.orva3d.made";

TBitmap24 decodeWhole(std::span<const std::uint8_t> bytes)
{
    DecodedBmp decoded = DecodeBmp(bytes);
    return TBitmap24(decoded.width, decoded.height, std::move(decoded.pixels));
}

} // namespace

bool IsBmpHead(std::span<const std::uint8_t> head)
{
    return head.size() >= 2 && head[0] == 'B' && head[1] == 'M';
}

std::optional<PictureSize> BmpClaimedSize(std::span<const std::uint8_t> head)
{
    try {
        const BmpLayout layout = ReadBmpLayout(head);
        return PictureSize{layout.width, layout.height};
    } catch (const LoadError&) {
        return std::nullopt;
    }
}

std::unique_ptr<RowSource> OpenBmpRows(PictureInput input)
{
    if (input.file)
        if (auto stream = BmpRowStream::Open(input.path, input.file, input.head))
            return stream;
    return std::make_unique<PictureRows>(Naming(input.path, [&] {
        // The whole-picture decoder alone decides what a short file's
        // missing rows become, so it gets the file read whole.
        if (input.file)
            return decodeWhole(ReadFileBytes(input.path, BmpFileBound));
        return decodeWhole(input.head);
    }));
}

std::unique_ptr<RowSink> MakeBmpSink(SafeFileWriter& file)
{
    file.SetAttribute(MarkAttribute, ResultMark());
    return std::make_unique<BmpRowSink>(file);
}

bool BmpMadeByMixer(const std::string& path, std::span<const std::uint8_t> head)
{
    std::array<char, 64> value{};
    const ssize_t length = ::getxattr(path.c_str(), MarkAttribute, value.data(), value.size());
    return IsBmpHead(head) && length > 0 &&
           IsResultMark(std::string_view(value.data(), static_cast<std::size_t>(length)));
}

} // namespace orva
