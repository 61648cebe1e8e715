#pragma once

#include "core/mix/MixSettings.h"

#include <QCheckBox>

namespace orva {

// The mode box: three states, the box right of its text, and each click
// moving unchecked → grayed → checked → unchecked.
class TriStateCheck : public QCheckBox {
    Q_OBJECT
public:
    TriStateCheck(const QString& text, QWidget* parent = nullptr);

    // Unchecked is colour, checked mono, grayed half-colour.
    TMixMode Mode() const;

protected:
    void nextCheckState() override;
};

} // namespace orva
