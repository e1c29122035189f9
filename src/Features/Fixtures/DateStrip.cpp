#include "Features/Fixtures/DateStrip.h"

#include "Core/State/AppModel.h"
#include "DesignSystem/FadingScrollView.h"
#include "DesignSystem/FocusGroup.h"
#include "Features/Fixtures/DatePill.h"
#include "Features/Fixtures/DayKey.h"

#include <QBoxLayout>
#include <QEvent>

DateStrip::DateStrip(AppModel& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_scroll(new FadingScrollView(Qt::Horizontal, 18))
    , m_row(new QWidget)
    , m_layout(new QHBoxLayout(m_row))
    , m_shownDate(model.selectedDate())
{
    m_layout->setContentsMargins(1, 2, 1, 2);
    m_layout->setSpacing(7);
    m_scroll->setContent(m_row);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_scroll);
    const int height = DatePill::pillSize.height() + 4;
    m_scroll->setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    // Tab stops at the selected day; the arrow keys go from day to day.
    m_group = FocusGroup::apply(this);
    m_scroll->viewport()->installEventFilter(this);
    m_row->installEventFilter(this);
    connect(&model, &AppModel::selectedDateChanged, this, &DateStrip::followSelection);
    // Today and the fourteen keys are taken afresh with every redraw, so the strip moves on after
    // midnight at the next load.
    for (const auto signal : {&AppModel::selectedDateChanged, &AppModel::selectedTeamFilterIDChanged,
             &AppModel::derivedDataRebuilt})
        connect(&model, signal, this, &DateStrip::refresh);
    refresh();
}

QList<DatePill*> DateStrip::pills() const
{
    return m_pills;
}

DatePill* DateStrip::pill(const QString& key) const
{
    for (DatePill* pill : m_pills) {
        if (pill->key() == key)
            return pill;
    }
    return nullptr;
}

void DateStrip::refresh()
{
    syncPills(m_model.dateStripKeys());
    const QString today = DayKey::today();
    // While the list is filtered by a team, no day is the selected one.
    const bool filtered = m_model.selectedTeamFilterID().has_value();
    for (DatePill* pill : m_pills)
        pill->setState(!filtered && pill->key() == m_model.selectedDate(), pill->key() == today);
}

void DateStrip::syncPills(const QStringList& keys)
{
    QList<DatePill*> pills;
    for (const QString& key : keys) {
        DatePill* pill = this->pill(key);
        if (!pill) {
            pill = new DatePill(key, m_row);
            connect(pill, &QAbstractButton::clicked, this, [this, key] { select(key); });
            m_group->add(pill);
        }
        pills.append(pill);
    }
    for (DatePill* pill : std::as_const(m_pills)) {
        if (!pills.contains(pill))
            pill->deleteLater();
    }
    if (pills == m_pills)
        return;
    for (DatePill* pill : std::as_const(pills))
        m_layout->removeWidget(pill);
    for (DatePill* pill : std::as_const(pills)) {
        m_layout->addWidget(pill);
        pill->show();
    }
    for (DatePill* pill : std::as_const(m_pills)) {
        if (!pills.contains(pill))
            pill->hide();
    }
    m_pills = pills;
}

void DateStrip::select(const QString& key)
{
    if (m_model.selectedTeamFilterID())
        m_model.setSelectedTeamFilterID(std::nullopt);
    m_model.setSelectedDate(key);
    m_model.applySelectedDateFilter();
}

void DateStrip::followSelection()
{
    const QString date = m_model.selectedDate();
    // Only a change of the day moves the strip; picking the selected day again does not.
    if (date == m_shownDate)
        return;
    m_shownDate = date;
    m_initialScrollPending = false;
    if (const DatePill* target = pill(date))
        m_scroll->scrollToCenter(target, scrollMilliseconds);
}

void DateStrip::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    m_initialScrollPending = true;
    tryInitialScroll();
}

bool DateStrip::eventFilter(QObject* watched, QEvent* event)
{
    // The first scroll waits until the strip and its pills have their sizes.
    if (m_initialScrollPending && event->type() == QEvent::Resize)
        tryInitialScroll();
    return QWidget::eventFilter(watched, event);
}

void DateStrip::tryInitialScroll()
{
    const DatePill* target = pill(m_model.selectedDate());
    if (!target) {
        m_initialScrollPending = false;
        return;
    }
    if (m_scroll->viewport()->width() <= 0 || m_row->width() < m_row->sizeHint().width())
        return;
    m_row->layout()->activate();
    m_scroll->scrollToCenter(target, 0);
    m_initialScrollPending = false;
}
