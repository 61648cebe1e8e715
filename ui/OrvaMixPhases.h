#pragma once

#include "core/mix/MixSettings.h"

namespace orva {

// The phases of the main window's work; each offers its own commands.
enum class CommandPhase { AtStart, Loaded, Mixing, Stopping, Mixed };

// What the main window's commands and settings show, every one of them.
struct CommandState {
    bool loadButtonShown;
    bool mixGaugeShown;
    bool mixButtonShown;
    bool mixButtonEnabled;
    bool stopButtonShown;
    bool stopButtonEnabled;
    bool multiButtonEnabled;
    const char* multiButtonCaption;
    // ResetButton, MonoCheck, DepthSpin, UpDownSpin, GammaBar.
    bool settingsEnabled;
    // The red, green and blue bars, and their letters.
    bool channelBarsEnabled;
    bool channelLettersEnabled;
};

// The state of the commands and settings in phase with the mode box at mode.
CommandState CommandStateOf(CommandPhase phase, TMixMode mode);

} // namespace orva
