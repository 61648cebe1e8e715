#include "ui/OrvaMix_U.h"

#include "core/bmp/BmpWriter.h"
#include "core/mix/MixStereo.h"
#include "ui/ErrorReport.h"
#include "ui/Marquee.h"
#include "ui/ScreenPlacement.h"
#include "ui/Source_U.h"
#include "ui/Stereo_U.h"
#include "ui/widgets/Gauge.h"
#include "ui/widgets/SpinEdit.h"
#include "ui/widgets/StretchImage.h"
#include "ui/widgets/TrackBar.h"
#include "ui/widgets/TriStateCheck.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace orva {

TForm1* Form1 = nullptr;

namespace {

// The wait cursor over the program while a large file is read or written,
// which may take seconds with nothing else to show for it.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

std::string localPath(const QString& name)
{
    return QFile::encodeName(name).toStdString();
}

} // namespace

void TForm1::FormShow()
{
    State.MarqueeText = MarqueeLine();
    State.MarqueePos = 0;
    RedBar->SetTick(0);
    GammaBar->SetTick(0);
}

void TForm1::LoadButtonClick()
{
    if (holdWhileMixRuns(&TForm1::LoadButtonClick))
        return;
    SourceBmpForm->exec();
    if (!SourceBmpForm->Accepted)
        return;
    const BusyCursor busy;
    Image1->Picture().Load(localPath(State.LeftFileName));
    Image1->update();
    Image2->Picture().Load(localPath(State.RightFileName));
    Image2->update();
    StereoForm->Picture().Load(localPath(State.LeftFileName));
    StereoForm->RefreshResult();
    EnterPhase(CommandPhase::Loaded);
}

void TForm1::MixButtonClick()
{
    if (holdWhileMixRuns(&TForm1::MixButtonClick))
        return;
    // The pictures are 24-bit from their load on: the mixer takes them as they are.
    TBitmap24& left = Image1->Picture();
    TBitmap24& right = Image2->Picture();
    TBitmap24& result = StereoForm->Picture();
    EnterPhase(CommandPhase::Mixing);
    State.ImgWidth = right.Width() < left.Width() ? right.Width() : left.Width();
    State.ImgHeight = right.Height() < left.Height() ? right.Height() : left.Height();
    MixGauge->SetMaxValue(State.ImgHeight - 1);
    MixGauge->SetProgress(0);
    MixGauge->SetBarColour(Qt::blue);
    const bool timerWasEnabled = Timer1->isActive();
    Timer1->stop();
    StereoForm->ShowView();

    ResultSize size;
    try {
        size = MixStereo(left, right, result, *this);
    } catch (...) {
        finishMix(timerWasEnabled);
        throw;
    }
    finishMix(timerWasEnabled);
    if (size.empty())
        tellEmptyResult(size);
    if (closeAfterMix_)
        close();
    runHeldCommand();
}

// Everything after the mixer has returned, whether it ended, was stopped or
// failed: the window goes back to its state after a mix.
void TForm1::finishMix(bool timerWasEnabled)
{
    StereoForm->ShowResultImage();
    if (timerWasEnabled)
        Timer1->start();
    else
        Timer1->stop();
    EnterPhase(CommandPhase::Mixed);
}

void TForm1::tellEmptyResult(const ResultSize& size)
{
    const bool noColumns = size.width < 1;
    const bool noRows = size.height < 1;
    const QString what = noColumns && noRows ? "the depth and up/down shifts leave no columns "
                                               "and no rows"
                         : noColumns         ? "the depth shift leaves no columns"
                                             : "the up/down shift leaves no rows";
    ShowNotice(this,
               "Nothing was mixed: " + what + " of the pictures to mix. Choose smaller shifts");
}

bool TForm1::holdWhileMixRuns(void (TForm1::*command)())
{
    if (!MixRuns())
        return false;
    heldCommand_ = [this, command] { (this->*command)(); };
    return true;
}

void TForm1::runHeldCommand()
{
    if (!heldCommand_)
        return;
    // From the event loop, not from inside this handler's tail.
    QTimer::singleShot(
        0, this, [this, command = std::move(heldCommand_)] { RunReportingErrors(this, command); });
    heldCommand_ = nullptr;
}

void TForm1::StopButtonClick()
{
    EnterPhase(CommandPhase::Stopping);
}

void TForm1::MultiButtonClick()
{
    // Once stopped, the unwinding mix no longer counts: the button saves again.
    if (phase_ == CommandPhase::Mixing) {
        StereoForm->FlipResultImage();
        return;
    }
    // The picker makes the directory it shows the current one.
    SaveDialog->setDirectory(QDir::currentPath());
    if (SaveDialog->exec() != QDialog::Accepted || SaveDialog->selectedFiles().isEmpty())
        return;
    const BusyCursor busy;
    WriteBmpFile(StereoForm->Picture(), localPath(SaveDialog->selectedFiles().front()));
}

void TForm1::ResetButtonClick()
{
    UpDownSpin->SetValue(0);
    DepthSpin->SetValue(0);
    RedBar->setValue(0);
    GreenBar->setValue(0);
    BlueBar->setValue(0);
    GammaBar->setValue(0);
}

void TForm1::RedResetClick()
{
    RedBar->setValue(0);
}
void TForm1::GreenResetClick()
{
    GreenBar->setValue(0);
}
void TForm1::BlueResetClick()
{
    BlueBar->setValue(0);
}
void TForm1::GammaResetClick()
{
    GammaBar->setValue(0);
}

void TForm1::MonoCheckClick()
{
    ShowPhase();
}

void TForm1::showEvent(QShowEvent* event)
{
    CentreAtFirstShowing(this, placedOnScreen_);
    // Restoring a minimised window is a spontaneous show and not a new showing.
    if (!event->spontaneous())
        FormShow();
    QWidget::showEvent(event);
}

void TForm1::closeEvent(QCloseEvent* event)
{
    if (MixRuns()) {
        // The mix runs to its end first; its command closes the window then.
        closeAfterMix_ = true;
        event->ignore();
        return;
    }
    event->accept();
    QCoreApplication::quit();
}

} // namespace orva
