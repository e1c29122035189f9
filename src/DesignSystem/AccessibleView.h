#pragma once

#include <QAccessibleWidget>

// What assistive tools see of a plain view: Qt's generic widget, in the role its traits give.
class AccessibleView : public QAccessibleWidget {
public:
    explicit AccessibleView(QWidget* view);

    QAccessible::Role role() const override;
};
