#pragma once

#include <QHash>
#include <QWidget>

class AppModel;
class DatePill;
class FadingScrollView;
class FocusGroup;
class QHBoxLayout;

// The row of fourteen day pills above the fixture list, from three days before today to ten after.
// A tap picks the day and re-filters the list. At first show the selected day's pill is brought to
// the middle at once, and after that each new selection glides there over 0.25 s.
class DateStrip : public QWidget {
    Q_OBJECT

public:
    explicit DateStrip(AppModel& model, QWidget* parent = nullptr);

    static constexpr int scrollMilliseconds = 250;

    // In strip order.
    QList<DatePill*> pills() const;
    DatePill* pill(const QString& key) const;
    FadingScrollView& scrollView() const { return *m_scroll; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    void syncPills(const QStringList& keys);
    void select(const QString& key);
    void followSelection();
    void tryInitialScroll();

    AppModel& m_model;
    FadingScrollView* m_scroll;
    FocusGroup* m_group = nullptr;
    QWidget* m_row;
    QHBoxLayout* m_layout;
    QList<DatePill*> m_pills;
    QString m_shownDate;
    bool m_initialScrollPending = false;
    bool m_shownOnce = false;
};
