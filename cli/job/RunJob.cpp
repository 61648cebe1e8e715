#include "cli/job/RunJob.h"

#include "cli/job/ColourPatches.h"
#include "cli/job/GhostRange.h"
#include "cli/job/PairAlignment.h"
#include "cli/job/ViewFraming.h"
#include "cli/job/ViewSizes.h"
#include "cli/report/AlignmentReport.h"
#include "cli/report/Notes.h"
#include "core/colour/ToneTableRows.h"
#include "core/files/FileError.h"
#include "core/files/SafeFileWriter.h"
#include "core/mix/MixPictures.h"
#include "core/mix/OutputLayout.h"
#include "core/mix/StreamedMix.h"
#include "core/picture/Bitmap24.h"
#include "core/picture/PictureRows.h"
#include "formats/PictureFiles.h"
#include "formats/PictureFormats.h"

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
StereoRows openViews(const StereoInput& input, Notes& notes)
{
    return BringToOneSize(OpenStereoInput(input), notes);
}

// The views read a second time, for the aligner's copies: from the files
// opened again; or, where a file cannot be (a pipe), from the views, which
// are then held whole for both readings.
StereoRows secondReading(const StereoInput& input, StereoRows& views)
{
    if (ReadsAgain(input)) {
        SaidAlready saidAlready;
        return openViews(input, saidAlready);
    }
    auto left = std::make_unique<PictureRows>(ReadWholePicture(*views.left, views.files.left),
                                              views.left->Metadata());
    auto right = std::make_unique<PictureRows>(ReadWholePicture(*views.right, views.files.right),
                                               views.right->Metadata());
    StereoRows again{left->SecondReader(), right->SecondReader(), views.files};
    views.left = std::move(left);
    views.right = std::move(right);
    return again;
}

// The right view with its colours brought to the left view's when they can
// be; else as it is, with a note saying why.
void matchColours(StereoRows& views, const ColourFit& colours, Notes& notes)
{
    if (!colours.transfer) {
        notes.Say("Colours not matched, the views mixed as they are: " + colours.problem + ".");
        return;
    }
    views.right = std::make_unique<ToneTableRows>(std::move(views.right), *colours.transfer);
    notes.Say("Colours matched on " + std::to_string(colours.transfer->patches) +
              " details, right view: " + ColourTransferText(*colours.transfer) + ".");
}

// The aligner's findings for the job's copies. An alignment by default that
// cannot be made is none, with a warning on notes; one asked for throws
// FileError.
std::optional<AlignmentEstimate> estimateAlignment(const MixJob& job, const ReducedCopies& copies,
                                                   Notes& notes)
{
    try {
        return EstimatePairAlignment(copies, *job.alignment);
    } catch (const FileError& error) {
        if (!job.alignsByDefault)
            throw;
        notes.Say(error.file() + ": " + error.what() + "; mixed unaligned");
        return std::nullopt;
    }
}

// How the right view's colours are brought to the left view's: fitted around
// the aligner's matches when there are some, else around details matched for
// it alone; a fit that cannot be made says why.
ColourFit fitColours(const ReducedCopies& copies, const std::optional<AlignmentEstimate>& alignment)
{
    try {
        return FitPairColours(copies, alignment ? alignment->details : MatchPairDetails(copies));
    } catch (const FileError& error) {
        return {.problem = error.what()};
    }
}

// A pair's views ready to compose, what the aligner found of them, and its
// reduced copies of them where it read some.
struct PreparedPair {
    StereoRows views;
    std::optional<AlignmentEstimate> alignment;
    std::optional<ReducedCopies> copies;
};

// The one place where the views are changed before they are composed: brought
// to one size; read once more into reduced copies when a step needs them
// (the aligner, colour matching, the room for cancelling ghosts), a pipe's
// views being held whole for that second reading; aligned when the job says
// so, the views then corrected band by band as they are composed (matching
// colours takes the aligner's matches on the copies, made for it alone when
// the job does not align); then cut and sized as the job says.
PreparedPair prepareViews(const MixJob& job, Notes& notes)
{
    PreparedPair pair{openViews(job.input, notes)};
    StereoRows& views = pair.views;
    const bool matches = job.alignment || job.matchColours;
    if (matches || job.composition.ghost)
        pair.copies = ReadReducedCopies(secondReading(job.input, views),
                                        matches ? AlignWorkingWidth : GhostCopyWidth);
    if (job.alignment)
        pair.alignment = estimateAlignment(job, *pair.copies, notes);
    if (pair.alignment)
        views = CorrectedViews(std::move(views), *pair.alignment);
    if (job.matchColours)
        matchColours(views, fitColours(*pair.copies, pair.alignment), notes);
    views = FrameViews(std::move(views), job.framing, notes);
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
// the job's reduced copies of the views, widened where the kernels need it;
// the note says what the cancelling is shown with.
MixSettings withGhostRoom(const MixJob& job, ReducedCopies copies, Notes& notes)
{
    MixSettings settings = job.composition;
    settings.ghost = MeasureGhostRoom(std::move(copies), job.composition);
    const GhostCancelling& shown = *settings.ghost;
    notes.Say("Ghosts cancelled: black raised to " + percent(shown.RaisedBlack(shown.left)) +
              " in the left eye's channels and " + percent(shown.RaisedBlack(shown.right)) +
              " in the right eye's, contrast " + percent(shown.Contrast()) +
              " of the display's, for room to cancel in.");
    return settings;
}

// Refuses a result of no pixel: the shifts leave no common area, or views
// too small for the layout.
void checkSomethingLeft(const ResultSize& views, const MixJob& job, const OutputLayoutRow& layout)
{
    if (views.width < 1 || views.height < 1)
        throw NothingToMix();
    const bool narrow = views.width < layout.leastViewWidth;
    if (narrow || views.height < layout.leastViewHeight)
        throw FileError(
            job.output.path,
            "nothing to write: --output-layout " + std::string(layout.word) +
                " needs views at least " +
                std::to_string(narrow ? layout.leastViewWidth : layout.leastViewHeight) +
                " pixels " + (narrow ? "wide" : "high") + ", and these are " +
                std::to_string(narrow ? views.width : views.height) +
                "; make them larger or choose another --output-layout");
}

// Refuses a result that no reader here could read back: one picture of two
// views side by side or over-under can be over LargestPicturePixels.
void checkReadableBack(const ResultSize& views, const MixJob& job, const OutputLayoutRow& layout)
{
    const bool onePicture = !FormatOf(job.output.format).pictureEachView;
    const std::uint64_t width = std::uint64_t(views.width) * (onePicture ? layout.viewsAcross : 1);
    const std::uint64_t height = std::uint64_t(views.height) * (onePicture ? layout.viewsDown : 1);
    if (width * height > LargestPicturePixels)
        throw FileError(job.output.path,
                        "the result would be " + std::to_string(width) + " x " +
                            std::to_string(height) + " pixels, more than the " +
                            std::to_string(LargestPicturePixels) +
                            " a picture may have; make it smaller with --resize or choose a "
                            "half --output-layout");
}

void composeInto(PreparedPair& pair, const MixJob& job, Notes& notes)
{
    StereoRows& views = pair.views;
    const OutputLayoutRow& layout = OutputLayoutOf(job.output.layout);
    const ResultSize size = StreamedMixSize(*views.left, *views.right, job.composition);
    checkSomethingLeft(size, job, layout);
    checkReadableBack(size, job, layout);
    SafeFileWriter output(job.output.path);
    const std::unique_ptr<RowSink> file = MakeRowSink(job.output.format, output, job.output.jpeg);
    const std::unique_ptr<RowSink> wrapped = layout.wrapSink ? layout.wrapSink(*file) : nullptr;
    RowSink& sink = wrapped ? *wrapped : *file;
    sink.SetMetadata(views.left->Metadata());
    // Ghosts are cancelled in an anaglyph only, which the command line sees to.
    const std::unique_ptr<Composer> composer =
        layout.composer(job.composition.ghost ? withGhostRoom(job, std::move(*pair.copies), notes)
                                              : job.composition);
    MixStreamed(*views.left, *views.right,
                SplitShift(job.composition.depth, job.composition.upDown), *composer, sink);
    views.left->Finish();
    views.right->Finish();
    output.Commit();
}

} // namespace

std::optional<AlignmentEstimate> RunJob(const MixJob& job, Notes& notes)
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
    } catch (const FileError&) {
        throw;
    } catch (const std::bad_alloc&) {
        throw FileError(job.output.path, NotEnoughMemory);
    } catch (const std::exception& error) {
        // Nothing of the kind is foreseen: told against the result, as the
        // failure of a batch's pair.
        throw FileError(job.output.path, error.what());
    }
}

AlignmentEstimate SuggestAlignment(const StereoInput& input, Convergence convergence,
                                   ColourFit& colours, Notes& notes)
{
    try {
        const ReducedCopies copies = ReadReducedCopies(openViews(input, notes), AlignWorkingWidth);
        AlignmentEstimate estimate = EstimatePairAlignment(copies, convergence);
        colours = FitPairColours(copies, estimate.details);
        return estimate;
    } catch (const std::bad_alloc&) {
        throw FileError(input.leftPath, NotEnoughMemory);
    }
}

} // namespace orva
