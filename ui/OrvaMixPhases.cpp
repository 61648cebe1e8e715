// Which commands the main window offers in each phase of its work, in one
// table, and the one function that applies a row of it.
#include "ui/OrvaMixPhases.h"

#include "core/mix/MixMethods.h"
#include "ui/OrvaMix_U.h"
#include "ui/widgets/Gauge.h"
#include "ui/widgets/SpinEdit.h"
#include "ui/widgets/TrackBar.h"
#include "ui/widgets/TriStateCheck.h"

#include <QLabel>
#include <QPushButton>

#include <array>

namespace orva {
namespace {

// A phase's row: the state with the channel bars left to the mode, which
// turns them off where the method ignores the offsets.
constexpr std::array<CommandState, 5> PhaseRows{{
    // AtStart
    {.loadButtonShown = true,
     .mixGaugeShown = false,
     .mixButtonShown = true,
     .mixButtonEnabled = false,
     .stopButtonShown = false,
     .stopButtonEnabled = false,
     .multiButtonEnabled = false,
     .multiButtonCaption = "&Save mixed Img.",
     .settingsEnabled = true,
     .channelBarsEnabled = true,
     .channelLettersEnabled = true},
    // Loaded
    {.loadButtonShown = true,
     .mixGaugeShown = false,
     .mixButtonShown = true,
     .mixButtonEnabled = true,
     .stopButtonShown = false,
     .stopButtonEnabled = false,
     .multiButtonEnabled = true,
     .multiButtonCaption = "&Save mixed Img.",
     .settingsEnabled = true,
     .channelBarsEnabled = true,
     .channelLettersEnabled = true},
    // Mixing: the letters stay as the mode has them.
    {.loadButtonShown = false,
     .mixGaugeShown = true,
     .mixButtonShown = false,
     .mixButtonEnabled = false,
     .stopButtonShown = true,
     .stopButtonEnabled = true,
     .multiButtonEnabled = true,
     .multiButtonCaption = "Show/&Hide",
     .settingsEnabled = false,
     .channelBarsEnabled = false,
     .channelLettersEnabled = true},
    // Stopping: the settings stay as the mix has them until the mixer returns.
    {.loadButtonShown = true,
     .mixGaugeShown = false,
     .mixButtonShown = true,
     .mixButtonEnabled = true,
     .stopButtonShown = false,
     .stopButtonEnabled = false,
     .multiButtonEnabled = true,
     .multiButtonCaption = "&Save mixed Img.",
     .settingsEnabled = false,
     .channelBarsEnabled = false,
     .channelLettersEnabled = true},
    // Mixed
    {.loadButtonShown = true,
     .mixGaugeShown = false,
     .mixButtonShown = true,
     .mixButtonEnabled = true,
     .stopButtonShown = false,
     .stopButtonEnabled = false,
     .multiButtonEnabled = true,
     .multiButtonCaption = "&Save 3D Image",
     .settingsEnabled = true,
     .channelBarsEnabled = true,
     .channelLettersEnabled = true},
}};

} // namespace

CommandState CommandStateOf(CommandPhase phase, TMixMode mode)
{
    CommandState state = PhaseRows[static_cast<std::size_t>(phase)];
    const bool offsetsCount = MixMethodOf(mode).usesOffsets;
    state.channelBarsEnabled = state.channelBarsEnabled && offsetsCount;
    state.channelLettersEnabled = offsetsCount;
    return state;
}

void TForm1::EnterPhase(CommandPhase phase)
{
    phase_ = phase;
    ShowPhase();
}

void TForm1::ShowPhase()
{
    const CommandState state = CommandStateOf(phase_, MonoCheck->Mode());
    LoadButton->setVisible(state.loadButtonShown);
    MixGauge->setVisible(state.mixGaugeShown);
    MixButton->setEnabled(state.mixButtonEnabled);
    MixButton->setVisible(state.mixButtonShown);
    StopButton->setEnabled(state.stopButtonEnabled);
    StopButton->setVisible(state.stopButtonShown);
    MultiButton->setEnabled(state.multiButtonEnabled);
    MultiButton->setText(state.multiButtonCaption);
    for (QWidget* setting :
         std::initializer_list<QWidget*>{ResetButton, MonoCheck, DepthSpin, UpDownSpin, GammaBar})
        setting->setEnabled(state.settingsEnabled);
    for (QWidget* bar : std::initializer_list<QWidget*>{RedBar, GreenBar, BlueBar})
        bar->setEnabled(state.channelBarsEnabled);
    for (QWidget* letter : std::initializer_list<QWidget*>{RedLabel, GreenLabel, BlueLabel})
        letter->setEnabled(state.channelLettersEnabled);
}

} // namespace orva
