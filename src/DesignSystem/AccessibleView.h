#pragma once

#include <QAccessibleWidget>

// What assistive tools see of one of the panel's views: Qt's generic widget in the role its traits give
// (else the given one), its children in reading order, as Tab meets them.
class AccessibleView : public QAccessibleWidget {
public:
    explicit AccessibleView(QWidget* view, QAccessible::Role role = QAccessible::Client);

    QAccessible::Role role() const override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
};
