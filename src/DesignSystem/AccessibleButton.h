#pragma once

#include "DesignSystem/AccessibleView.h"

class QAbstractButton;

// What assistive tools see of the panel's buttons: a button, or the role its traits give, named by its
// accessible name, else its own text, else the texts of the labels it is made of, else its tooltip. A
// switch, a toggle or a chosen option also says whether it is on. Pressing and toggling click it, as the
// pointer does, so its owner decides what changes.
class AccessibleButton : public AccessibleView {
public:
    explicit AccessibleButton(QAbstractButton* button);

    QAccessible::State state() const override;
    QString text(QAccessible::Text kind) const override;

    QStringList actionNames() const override;
    void doAction(const QString& action) override;

    // The texts of the static-text views inside a view, in reading order, joined as a reader says them.
    static QString labelText(const QWidget* view);

private:
    QAbstractButton* button() const;
    bool namedByToolTip() const;
};
