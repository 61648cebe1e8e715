#include "formats/stereo/StereoInput.h"

#include "formats/FormatError.h"
#include "formats/PictureFiles.h"
#include "formats/stereo/ViewRows.h"

#include <new>
#include <utility>

#include <sys/stat.h>

namespace orva {
namespace {

StereoRows openContainer(const StereoInput& input)
{
    const PictureFormat* container = StereoContainerOf(input.leftPath);
    if (container && container->openViews)
        return container->openViews(input.leftPath);
    if (const std::optional<StereoLayout> layout = input.layout ? input.layout
                                                   : container  ? container->viewsLayout
                                                                : std::nullopt)
        return OpenLayoutRows(input.leftPath, *layout, input.squeezed);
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

StereoRows OpenStereoInput(const StereoInput& input)
{
    StereoRows views = input.rightPath.empty() ? openOneFile(input)
                                               : StereoRows{OpenPictureRows(input.leftPath),
                                                            OpenPictureRows(input.rightPath)};
    views.files = {input.leftPath, input.rightPath.empty() ? input.leftPath : input.rightPath};
    if (input.swapEyes) {
        std::swap(views.left, views.right);
        std::swap(views.files.left, views.files.right);
    }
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
    return {ReadWholePicture(*views.left, views.files.left),
            ReadWholePicture(*views.right, views.files.right)};
}

} // namespace orva
