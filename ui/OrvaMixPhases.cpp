// Which commands the main window offers in each phase of its work, in one
// table, and the one function that applies a row of it.
#include "ui/OrvaMix_U.h"
#include "ui/widgets/Gauge.h"
#include "ui/widgets/SpinEdit.h"
#include "ui/widgets/TrackBar.h"
#include "ui/widgets/TriStateCheck.h"

#include <QPushButton>

#include <optional>

namespace orva {
namespace {

// What a phase changes; an empty cell leaves the control as it is.
struct PhaseRow {
    std::optional<bool> loadShown, gaugeShown;
    std::optional<bool> mixShown, mixEnabled, stopShown, stopEnabled;
    std::optional<bool> multiEnabled;
    const char* multiCaption; // nullptr: unchanged
    // ResetButton, MonoCheck, DepthSpin, UpDownSpin, GammaBar.
    std::optional<bool> settingsEnabled;
    enum class Channels { Unchanged, Disabled, ByMode } channels;
};

using C = PhaseRow::Channels;
constexpr std::nullopt_t same = std::nullopt;

constexpr PhaseRow AtStart{true, false,    true, false, false, false, false, "&Save mixed Img.",
                           true, C::ByMode};
constexpr PhaseRow Loaded{same, same, true, true, same, same, true, nullptr, same, C::Unchanged};
constexpr PhaseRow Mixing{false, true, false,        false, true,
                          true,  same, "Show/&Hide", false, C::Disabled};
constexpr PhaseRow Stopping{true, false,       true, true, false, false, true, "&Save mixed Img.",
                            same, C::Unchanged};
constexpr PhaseRow Mixed{true, false,    true, true, false, false, same, "&Save 3D Image",
                         true, C::ByMode};

const PhaseRow& rowOf(CommandPhase phase)
{
    switch (phase) {
    case CommandPhase::AtStart:
        return AtStart;
    case CommandPhase::Loaded:
        return Loaded;
    case CommandPhase::Mixing:
        return Mixing;
    case CommandPhase::Stopping:
        return Stopping;
    case CommandPhase::Mixed:
        break;
    }
    return Mixed;
}

void apply(const std::optional<bool>& cell, QWidget* control, void (QWidget::*set)(bool))
{
    if (cell)
        (control->*set)(*cell);
}

} // namespace

void TForm1::EnterPhase(CommandPhase phase)
{
    const PhaseRow& row = rowOf(phase);
    apply(row.loadShown, LoadButton, &QWidget::setVisible);
    apply(row.gaugeShown, MixGauge, &QWidget::setVisible);
    apply(row.mixEnabled, MixButton, &QWidget::setEnabled);
    apply(row.mixShown, MixButton, &QWidget::setVisible);
    apply(row.stopEnabled, StopButton, &QWidget::setEnabled);
    apply(row.stopShown, StopButton, &QWidget::setVisible);
    apply(row.multiEnabled, MultiButton, &QWidget::setEnabled);
    if (row.multiCaption)
        MultiButton->setText(row.multiCaption);
    for (QWidget* setting :
         std::initializer_list<QWidget*>{ResetButton, MonoCheck, DepthSpin, UpDownSpin, GammaBar})
        apply(row.settingsEnabled, setting, &QWidget::setEnabled);
    if (row.channels == C::Disabled)
        for (QWidget* bar : std::initializer_list<QWidget*>{RedBar, GreenBar, BlueBar})
            bar->setEnabled(false);
    if (row.channels == C::ByMode)
        MonoCheckClick();
}

} // namespace orva
