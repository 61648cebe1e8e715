/*
 * Derives the mix mode from the check state on each call, so no second copy of the mode has to be
 * kept in step.
 */
#include "ui/widgets/TriStateCheck.h"

namespace orva {

TriStateCheck::TriStateCheck(const QString& text, QWidget* parent) : QCheckBox(text, parent)
{
    setTristate(true);
    setLayoutDirection(Qt::RightToLeft);
}

TMixMode TriStateCheck::Mode() const
{
    switch (checkState()) {
    case Qt::Unchecked:
        return TMixMode::mmColour;
    case Qt::Checked:
        return TMixMode::mmMono;
    case Qt::PartiallyChecked:
        // Leaves the switch for the final return, which gives every path a result.
        break;
    }
    return TMixMode::mmHalfColour;
}

void TriStateCheck::nextCheckState()
{
    switch (checkState()) {
    case Qt::Unchecked:
        setCheckState(Qt::PartiallyChecked);
        return;
    case Qt::PartiallyChecked:
        setCheckState(Qt::Checked);
        return;
    case Qt::Checked:
        setCheckState(Qt::Unchecked);
        return;
    }
}

} // namespace orva
