#include "cli/job/RunJob.h"

#include "cli/job/GhostRange.h"
#include "cli/job/PairAlignment.h"
#include "cli/job/ViewFraming.h"
#include "cli/job/ViewSizes.h"
#include "cli/report/AlignmentReport.h"
#include "core/colour/ToneTableRows.h"
#include "core/files/FileError.h"
#include "core/files/SafeFileWriter.h"
#include "core/mix/MixPictures.h"
#include "core/mix/OutputLayout.h"
#include "core/mix/StreamedMix.h"
#include "core/picture/PictureRows.h"
#include "formats/PictureFiles.h"

#include <cstdio>
#include <memory>
#include <new>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

namespace orva {
namespace {

// The input's views, brought to one size.
StereoRows openViews(const StereoInput& input, const ViewFiles& files, std::ostream& notes)
{
    return BringToOneSize(OpenStereoInput(input), files, notes);
}

// The views read a second time, for the aligner's copies: from the files
// opened again; or, where a file cannot be (a pipe), from the views, which
// are then held whole for both readings.
StereoRows secondReading(const StereoInput& input, const ViewFiles& files, StereoRows& views)
{
    if (ReadsAgain(input)) {
        std::ostringstream saidAlready;
        return openViews(input, files, saidAlready);
    }
    auto left = std::make_unique<PictureRows>(ReadWholePicture(*views.left, files.left),
                                              views.left->Metadata());
    auto right = std::make_unique<PictureRows>(ReadWholePicture(*views.right, files.right),
                                               views.right->Metadata());
    StereoRows again{left->SecondReader(), right->SecondReader()};
    views = {std::move(left), std::move(right)};
    return again;
}

// The right view with its colours brought to the left view's when they can
// be; else as it is, with a note saying why.
void matchColours(StereoRows& views, const ColourFit& colours, std::ostream& notes)
{
    if (!colours.transfer) {
        notes << "Colours not matched, the views mixed as they are: " << colours.problem << ".\n";
        return;
    }
    views.right = std::make_unique<ToneTableRows>(std::move(views.right), *colours.transfer);
    notes << "Colours matched on " << colours.transfer->patches
          << " details, right view: " << ColourTransferText(*colours.transfer) << ".\n";
}

// A pair's views ready to compose, what the aligner found of them, and its
// reduced copies of them where it read some.
struct PreparedPair {
    StereoRows views;
    std::optional<AlignmentEstimate> alignment;
    std::optional<ReducedCopies> copies;
};

// The one place where the views are changed before they are composed: brought
// to one size; aligned when the job says so, the estimate made from reduced
// copies of a reading of their own, then the views corrected band by band as
// they are composed (matching colours takes the aligner's matches on those
// copies, made for it alone when the job does not align); then cut and sized
// as the job says.
PreparedPair prepareViews(const MixJob& job, std::ostream& notes)
{
    // Errors about the pair as a whole name the left view's file.
    const ViewFiles files = ViewFilesOf(job.input);
    PreparedPair pair{openViews(job.input, files, notes)};
    StereoRows& views = pair.views;
    if (job.alignment || job.matchColours) {
        ColourFit colours;
        ColourFit* const fit = job.matchColours ? &colours : nullptr;
        if (job.alignment) {
            pair.copies =
                ReadReducedCopies(secondReading(job.input, files, views), AlignWorkingWidth, files);
            pair.alignment = EstimatePairAlignment(*pair.copies, *job.alignment, files, fit);
            views = CorrectedViews(std::move(views), *pair.alignment, files.left);
        } else {
            try {
                pair.copies = ReadReducedCopies(secondReading(job.input, files, views),
                                                AlignWorkingWidth, files);
                EstimatePairAlignment(*pair.copies, Convergence::None, files, fit);
            } catch (const FileError& error) {
                colours.problem = error.what();
            }
        }
        if (job.matchColours)
            matchColours(views, colours, notes);
    }
    views = FrameViews(std::move(views), job.framing, files, notes);
    return pair;
}

// "2.1 %".
std::string percent(double share)
{
    char text[16];
    std::snprintf(text, sizeof text, "%.1f %%", 100 * share);
    return text;
}

// The job's settings with the room its ghost cancelling needs, measured on
// the aligner's copies of the views, else on copies of the views read once more.
MixSettings withGhostRoom(const MixJob& job, std::optional<ReducedCopies> copies,
                          std::ostream& notes)
{
    if (!copies) {
        if (!ReadsAgain(job.input)) {
            notes << "Ghosts cancelled with no room made for it: a pipe is read only once.\n";
            return job.composition;
        }
        std::ostringstream saidAlready;
        const ViewFiles files = ViewFilesOf(job.input);
        copies = ReadReducedCopies(openViews(job.input, files, saidAlready), GhostCopyWidth, files);
    }
    MixSettings settings = job.composition;
    GhostCancelling& shown = *settings.ghost;
    const auto [left, right] = MeasureGhostRanges(std::move(*copies), job.composition);
    shown.left = left;
    shown.right = right;
    notes << "Ghosts cancelled: black raised to " << percent(shown.RaisedBlack(shown.left))
          << " in the left eye's channels and " << percent(shown.RaisedBlack(shown.right))
          << " in the right eye's, contrast " << percent(shown.Contrast())
          << " of the display's, for room to cancel in.\n";
    return settings;
}

// Whether the result has no pixel: the shifts leave no common area, or
// views too small for the layout.
bool leavesNothing(const ResultSize& views, const OutputLayoutRow& layout)
{
    return views.width < layout.leastViewWidth || views.height < layout.leastViewHeight;
}

void composeInto(PreparedPair& pair, const MixJob& job, std::ostream& notes)
{
    StereoRows& views = pair.views;
    const OutputLayoutRow& layout = OutputLayoutOf(job.output.layout);
    if (leavesNothing(StreamedMixSize(*views.left, *views.right, job.composition), layout))
        throw NothingToMix();
    SafeFileWriter output(job.output.path);
    const std::unique_ptr<RowSink> file = MakeRowSink(job.output.format, output, job.output.jpeg);
    const std::unique_ptr<RowSink> wrapped = layout.wrapSink ? layout.wrapSink(*file) : nullptr;
    RowSink& sink = wrapped ? *wrapped : *file;
    sink.SetMetadata(views.left->Metadata());
    // Ghosts are cancelled in an anaglyph only, which the command line sees to.
    const std::unique_ptr<Composer> composer =
        layout.composer(job.composition.ghost ? withGhostRoom(job, std::move(pair.copies), notes)
                                              : job.composition);
    MixStreamed(*views.left, *views.right,
                SplitShift(job.composition.depth, job.composition.upDown), *composer, sink);
    views.left->Finish();
    views.right->Finish();
    output.Commit();
}

} // namespace

std::optional<AlignmentEstimate> RunJob(const MixJob& job, std::ostream& notes)
{
    // A picture that does not fit names its own file; what is left is the
    // result's memory, which is the output's.
    try {
        // Both files of a pair stay open until the result is in place, so an
        // output path equal to an input path still reads the input as it was.
        PreparedPair pair = prepareViews(job, notes);
        composeInto(pair, job, notes);
        return pair.alignment;
    } catch (NothingToMix& error) {
        error.SetFile(job.output.path);
        throw;
    } catch (const std::bad_alloc&) {
        throw FileError(job.output.path, NotEnoughMemory);
    }
}

AlignmentEstimate SuggestAlignment(const StereoInput& input, Convergence convergence,
                                   ColourFit& colours, std::ostream& notes)
{
    const ViewFiles files = ViewFilesOf(input);
    return EstimatePairAlignment(
        ReadReducedCopies(openViews(input, files, notes), AlignWorkingWidth, files), convergence,
        files, &colours);
}

} // namespace orva
