#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

// A row of controls that Tab treats as one stop, as the section tabs, the day pills and the group chips:
// Tab enters the row at its chosen control, the one shown as on (the first while none is), and leaves
// it with the next press; the arrow keys, Home and End move along the row.
class FocusGroup : public QObject {
    Q_OBJECT

public:
    // The container owns its group.
    static FocusGroup* apply(QWidget* container);
    static FocusGroup* of(const QWidget* container);

    // A control of the row; the group forgets it when it is deleted.
    void add(QWidget* member);
    // The members shown and enabled, leading to trailing.
    QList<QWidget*> members() const;
    // Where Tab enters: the member that has the focus, else the chosen one, else the first.
    QWidget* entry() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit FocusGroup(QWidget* container);

    QWidget* m_container;
    QList<QPointer<QWidget>> m_members;
};
