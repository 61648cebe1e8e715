#include "formats/stereo/StereoInput.h"

#include "core/files/FileNames.h"
#include "formats/FormatError.h"
#include "formats/PictureFiles.h"
#include "formats/jpeg/JpegFile.h"
#include "formats/stereo/JpsFile.h"
#include "formats/stereo/MpoFile.h"
#include "formats/stereo/ViewRows.h"

#include <fstream>
#include <new>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace orva {
namespace {

std::vector<std::uint8_t> regularFileHead(const std::string& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return {};
    std::ifstream file(path, std::ios::binary);
    std::vector<std::uint8_t> head(FileHeadBytes);
    file.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(file.gcount()));
    return head;
}

StereoRows openContainer(const StereoInput& input)
{
    const std::optional<StereoContainer> container = StereoContainerOf(input.leftPath);
    if (container == StereoContainer::Mpo)
        return OpenMpoRows(input.leftPath);
    if (input.layout)
        return OpenLayoutRows(input.leftPath, *input.layout, input.squeezed);
    if (container == StereoContainer::Jps)
        return OpenLayoutRows(input.leftPath, StereoLayout::CrossEyed, input.squeezed);
    FormatError unknown("not a stereo picture: its layout is not known");
    unknown.SetFile(input.leftPath);
    throw unknown;
}

StereoRows openOneFile(const StereoInput& input)
{
    // A picture read whole names its file itself when it does not fit; what
    // is left is the split, of the one file.
    try {
        return openContainer(input);
    } catch (const std::bad_alloc&) {
        throw FileError(input.leftPath, NotEnoughMemory);
    }
}

} // namespace

std::optional<StereoContainer> StereoContainerOf(const std::string& path)
{
    const std::vector<std::uint8_t> head = regularFileHead(path);
    if (IsJpegHead(head) && IndexedSecondImage(head))
        return StereoContainer::Mpo;
    if (IsJpsHead(head))
        return StereoContainer::Jps;
    if (EndsWithIgnoringCase(path, ".mpo"))
        return StereoContainer::Mpo;
    if (EndsWithIgnoringCase(path, ".jps"))
        return StereoContainer::Jps;
    return std::nullopt;
}

bool HoldsBothViews(const std::string& path)
{
    return StereoContainerOf(path).has_value();
}

StereoRows OpenStereoInput(const StereoInput& input)
{
    StereoRows views = input.rightPath.empty() ? openOneFile(input)
                                               : StereoRows{OpenPictureRows(input.leftPath),
                                                            OpenPictureRows(input.rightPath)};
    if (input.swapEyes)
        std::swap(views.left, views.right);
    return views;
}

bool ReadsAgain(const StereoInput& input)
{
    for (const std::string& path : {input.leftPath, input.rightPath}) {
        struct stat status {};
        if (!path.empty() && (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)))
            return false;
    }
    return true;
}

StereoViews ReadStereoInput(const StereoInput& input)
{
    StereoRows views = OpenStereoInput(input);
    std::string leftFile = input.leftPath;
    std::string rightFile = input.rightPath.empty() ? input.leftPath : input.rightPath;
    if (input.swapEyes)
        std::swap(leftFile, rightFile);
    return {ReadWholePicture(*views.left, leftFile), ReadWholePicture(*views.right, rightFile)};
}

} // namespace orva
