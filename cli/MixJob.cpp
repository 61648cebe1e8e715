#include "cli/MixJob.h"

#include "cli/MixFiles.h"
#include "formats/PictureFiles.h"

#include <utility>

namespace orva {

StereoViews LoadStereoPair(const std::string& leftPath, const std::string& rightPath, bool swapEyes)
{
    if (leftPath == rightPath && IsMpoName(leftPath)) {
        StereoViews views = ReadMpoFile(leftPath);
        if (swapEyes)
            std::swap(views.left, views.right);
        return views;
    }
    return {ReadPictureFile(leftPath), ReadPictureFile(rightPath)};
}

void MixPairToFile(const MixOptions& options, const std::string& leftPath,
                   const std::string& rightPath, const std::string& outputPath)
{
    MixOptions job = options;
    job.leftPath = leftPath;
    job.rightPath = rightPath;
    job.outputPath = outputPath;
    MixFiles(job);
}

} // namespace orva
