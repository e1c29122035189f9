#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

// A row of controls that Tab treats as one stop, as the section tabs, the day pills and the group chips:
// Tab enters the row at its chosen control (the first while none is chosen) and leaves it with the next
// press; the arrow keys, Home and End move along the row.
class FocusGroup : public QObject {
    Q_OBJECT

public:
    // The container owns its group; `chosen` names the control shown as selected, if any.
    static FocusGroup* apply(QWidget* container, std::function<QWidget*()> chosen);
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
    FocusGroup(QWidget* container, std::function<QWidget*()> chosen);

    QWidget* m_container;
    std::function<QWidget*()> m_chosen;
    QList<QPointer<QWidget>> m_members;
};
