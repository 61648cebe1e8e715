#include "ui/OrvaMix_U.h"
#include "ui/Stereo_U.h"
#include "ui/widgets/Gauge.h"
#include "ui/widgets/SpinEdit.h"
#include "ui/widgets/TrackBar.h"
#include "ui/widgets/TriStateCheck.h"

namespace orva {

int TForm1::GammaPosition()
{
    return GammaBar->value();
}
int TForm1::Depth()
{
    return DepthSpin->Value();
}
int TForm1::UpDown()
{
    return UpDownSpin->Value();
}

TMixMode TForm1::Mode()
{
    return MonoCheck->Mode();
}

ChannelOffsets TForm1::Offsets()
{
    return {RedBar->value(), GreenBar->value(), BlueBar->value()};
}

void TForm1::ResultSized(int width, int height)
{
    State.StereoWidth = width;
    State.StereoHeight = height;
    StereoForm->SizePanel();
    StereoForm->ShowResultImage();
}

void TForm1::RefreshResultView(int firstRow, int endRow)
{
    StereoForm->RefreshResultRows(firstRow, endRow);
}

void TForm1::SetGaugeProgress(int value)
{
    MixGauge->SetProgress(value);
}

void TForm1::ProcessEvents()
{
    MixEventPump.RunQueued();
}

bool TForm1::StopRequested()
{
    return phase_ == CommandPhase::Stopping;
}

} // namespace orva
