// The mix as the desktop program runs it, offscreen, with its event
// processing after every row, its gauge and its view refreshes, against the
// core mix alone; and one refresh of the stereo view at every zoom, which
// paints the visible part only and so costs the same at every zoom. Times
// are the processor time of the whole process, as Qt paints on a pool of
// threads.
#include "bench/BenchPictures.h"
#include "bench/CoreMixTiming.h"
#include "ui/AppStart.h"
#include "ui/OrvaMix_U.h"
#include "ui/Stereo_U.h"
#include "ui/Zoom.h"
#include "ui/widgets/StretchImage.h"
#include "ui/widgets/TriStateCheck.h"

#include <QAction>
#include <QApplication>
#include <benchmark/benchmark.h>

namespace orva::bench {
namespace {

constexpr int Width = 6000;
constexpr int Height = 4000;

// The pair in the main window's previews as a load leaves it, and the result
// of one mix in the stereo view, so that no timed mix resizes anything.
void prepareWindows()
{
    if (StereoForm->Picture().Width() == Width)
        return;
    Form1->Image1->Picture() = PatternPicture(Width, Height, 1);
    Form1->Image2->Picture() = PatternPicture(Width, Height, 2);
    Form1->MonoCheck->setCheckState(Qt::Unchecked); // colour mode
    Form1->MixButtonClick();
}

void WindowMix(benchmark::State& state)
{
    prepareWindows();
    for (auto _ : state)
        Form1->MixButtonClick();
}
BENCHMARK(WindowMix)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

void CoreMix(benchmark::State& state)
{
    TimeCoreMix(state, Width, Height);
}
BENCHMARK(CoreMix)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// One refresh of the stereo view at the zoom item numbered state.range(0).
void ViewRefresh(benchmark::State& state)
{
    prepareWindows();
    const auto item = static_cast<std::size_t>(state.range(0));
    StereoForm->ZoomActions[item]->trigger();
    QApplication::processEvents();
    for (auto _ : state)
        StereoForm->RefreshResult();
    state.SetLabel(ZoomItems[item].caption);
}
BENCHMARK(ViewRefresh)
    ->DenseRange(0, ZoomItems.size() - 1)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace orva::bench

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    orva::ConfigureApplication(application);
    orva::CreateWindows();
    orva::Form1->show();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    orva::DestroyWindows();
    return 0;
}
