#pragma once

#include "core/mix/MixHost.h"
#include "core/mix/StereoShift.h"
#include "ui/AppState.h"
#include "ui/EventPump.h"
#include "ui/OrvaMixPhases.h"

#include <QWidget>

#include <functional>

class QFileDialog;
class QFrame;
class QLabel;
class QPushButton;
class QTimer;
class QToolButton;

namespace orva {

class Gauge;
class SpinEdit;
class StatusPanels;
class StretchImage;
class TrackBar;
class TriStateCheck;

// The main window's frame: fixed border, system menu and minimise button,
// kept above the stereo view. Compact, it is a tool window with a close box.
inline constexpr Qt::WindowFlags FullLayoutFlags =
    Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
    Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint;
inline constexpr Qt::WindowFlags CompactFlags = Qt::Tool | Qt::CustomizeWindowHint |
                                                Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                                                Qt::WindowStaysOnTopHint;

// The main window: previews of the two sources, the mix settings and the
// commands. It is the mixer's host while a mix runs.
class TForm1 : public QWidget, public MixHost {
    Q_OBJECT
public:
    TForm1();

    // The program's state, which the other windows share.
    AppState State;

    StretchImage* Image1;
    StretchImage* Image2;
    QLabel* Label1;
    SpinEdit* DepthSpin;
    QLabel* Label2;
    QLabel* Label3;
    SpinEdit* UpDownSpin;
    QLabel* Label4;
    TriStateCheck* MonoCheck;
    QLabel* RedLabel;
    QLabel* GreenLabel;
    QLabel* BlueLabel;
    QLabel* GammaLabel;
    TrackBar* RedBar;
    TrackBar* GreenBar;
    TrackBar* BlueBar;
    TrackBar* GammaBar;
    QToolButton* RedReset;
    QToolButton* GreenReset;
    QToolButton* BlueReset;
    QToolButton* GammaReset;
    QPushButton* ResetButton;
    QPushButton* LoadButton;
    Gauge* MixGauge;
    QPushButton* MixButton;
    QPushButton* StopButton;
    QPushButton* MultiButton;
    QToolButton* FormHideButton;
    QFrame* AppNamePanel;
    QLabel* AppNameCyanLabel;
    QLabel* AppNameRedLabel;
    QLabel* AppNameBlackLabel;
    StatusPanels* StatusBar;
    QFileDialog* SaveDialog;
    QTimer* Timer1;

    void FormShow();
    void LoadButtonClick();
    void MixButtonClick();
    void StopButtonClick();
    void MultiButtonClick();
    void ResetButtonClick();
    void RedResetClick();
    void GreenResetClick();
    void BlueResetClick();
    void GammaResetClick();
    void MonoCheckClick();
    void FormHideButtonClick();
    void Timer1Timer();
    void StatusBarDblClick();

    // Shows, hides, enables and disables the commands and settings as the
    // phase requires.
    void EnterPhase(CommandPhase phase);
    CommandPhase Phase() const { return phase_; }
    // Whether the mixer runs: from its start until it has returned, also
    // after a stop.
    bool MixRuns() const
    {
        return phase_ == CommandPhase::Mixing || phase_ == CommandPhase::Stopping;
    }

    // Runs the events that queue up during a mix.
    EventPump MixEventPump;

    int GammaPosition() override;
    int Depth() override;
    int UpDown() override;
    TMixMode Mode() override;
    ChannelOffsets Offsets() override;
    void ResultSized(int width, int height) override;
    void RefreshResultView(int firstRow, int endRow) override;
    void SetGaugeProgress(int value) override;
    void ProcessEvents() override;
    bool StopRequested() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void createCommands();
    void chainTabOrder();
    void connectHandlers();
    // Shows the state of the phase with the mode box as it is.
    void ShowPhase();
    void finishMix(bool timerWasEnabled);
    void tellEmptyResult(const ResultSize& size);
    // A load or mix command that arrives while a stopped mix still unwinds is
    // held and run once the mixer has returned.
    bool holdWhileMixRuns(void (TForm1::*command)());
    void runHeldCommand();

    CommandPhase phase_ = CommandPhase::AtStart;
    bool closeAfterMix_ = false;
    bool placedOnScreen_ = false;
    std::function<void()> heldCommand_;
};

extern TForm1* Form1;

} // namespace orva
