#include "cli/job/PairAlignment.h"

#include "align/AlignModuleEntry.h"
#include "cli/job/CorrectedRows.h"
#include "cli/job/ViewCopies.h"
#include "core/files/FileError.h"
#include "core/picture/CroppedRows.h"

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <vector>

namespace orva {
namespace {

namespace fs = std::filesystem;

constexpr const char* ModuleName = "orva3d-align.so";

std::string listed(const std::vector<fs::path>& directories)
{
    std::string text;
    for (const fs::path& directory : directories)
        text += (text.empty() ? "" : ", ") + directory.string();
    return text;
}

// The module beside the program (the build tree), else in the library folder
// beside the program's folder (an installation, wherever it was moved), else
// where the build meant to install it.
const AlignModuleFunctions& alignModule(const std::string& file)
{
    static std::once_flag loading;
    static const AlignModuleFunctions* functions = nullptr;
    static std::string problem;
    std::call_once(loading, [] {
        std::error_code error;
        const fs::path program = fs::read_symlink("/proc/self/exe", error);
        std::vector<fs::path> directories;
        if (program.has_parent_path())
            directories = {program.parent_path(),
                           program.parent_path().parent_path() / ORVA_ALIGN_MODULE_SUBDIR};
        directories.emplace_back(ORVA_ALIGN_MODULE_DIR);
        const auto found =
            std::find_if(directories.begin(), directories.end(),
                         [](const fs::path& d) { return fs::exists(d / ModuleName); });
        if (found == directories.end()) {
            problem = std::string("cannot align: the aligner module ") + ModuleName +
                      " is in none of " + listed(directories);
            return;
        }
        // The first one found is the one meant: a later one may be another build's.
        void* handle = dlopen((*found / ModuleName).c_str(), RTLD_NOW);
        const auto entry =
            handle
                ? reinterpret_cast<decltype(&orva_align_module)>(dlsym(handle, "orva_align_module"))
                : nullptr;
        if (entry)
            functions = entry();
        else
            problem = std::string("cannot align: the aligner module ") +
                      (*found / ModuleName).string() + " cannot be loaded: " + dlerror();
    });
    if (!functions)
        throw FileError(file, problem);
    return *functions;
}

PixelView viewOf(const TBitmap24& picture)
{
    return {picture.RowUnchecked(0), picture.Width(), picture.Height(),
            static_cast<std::size_t>(picture.Width()) * 3};
}

} // namespace

AlignmentEstimate EstimatePairAlignment(const ReducedCopies& copies, Convergence convergence)
{
    const ViewFiles& files = copies.files;
    const ReducedCopy& left = copies.left;
    const ReducedCopy& right = copies.right;
    AlignmentEstimate estimate;
    std::string error;
    if (!alignModule(files.left)
             .estimate({viewOf(left.picture), left.viewSize},
                       {viewOf(right.picture), right.viewSize}, convergence, estimate, error))
        throw FileError(files.left, error);
    return estimate;
}

std::vector<MatchedDetail> MatchPairDetails(const ReducedCopies& copies)
{
    const ViewFiles& files = copies.files;
    const ReducedCopy& left = copies.left;
    const ReducedCopy& right = copies.right;
    std::vector<MatchedDetail> details;
    std::string error;
    if (!alignModule(files.left)
             .matchDetails({viewOf(left.picture), left.viewSize},
                           {viewOf(right.picture), right.viewSize}, details, error))
        throw FileError(files.left, error);
    return details;
}

StereoRows CorrectedViews(StereoRows views, const AlignmentEstimate& estimate)
{
    const std::string& file = views.files.left;
    const AlignModuleFunctions& module = alignModule(file);
    const PixelRect& crop = estimate.crop;
    if (estimate.lensDistortion == 0)
        views.left = std::make_unique<CroppedRows>(
            std::move(views.left), CroppedRows::Rectangle{crop.x, crop.y, crop.width, crop.height});
    else
        views.left = std::make_unique<CorrectedRows>(std::move(views.left), estimate,
                                                     PairView::Left, module, file);
    views.right = std::make_unique<CorrectedRows>(std::move(views.right), estimate, PairView::Right,
                                                  module, file);
    return views;
}

} // namespace orva
