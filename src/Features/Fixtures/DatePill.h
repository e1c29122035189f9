#pragma once

#include "Core/Theme/InkPalette.h"

#include <QAbstractButton>

// One day of the date strip: the weekday over the day of the month and a dot that marks today.
// Clicking it runs the strip's action for its key. Readers meet a radio button named by the date.
class DatePill : public QAbstractButton {
    Q_OBJECT

public:
    explicit DatePill(const QString& key, QWidget* parent = nullptr);

    static constexpr QSize pillSize {42, 54};
    static constexpr qreal cornerRadius = 13;

    const QString& key() const { return m_key; }
    bool isSelected() const { return m_selected; }
    bool isToday() const { return m_today; }
    void setState(bool selected, bool isToday);

    // "THU" and "11"; both empty for a key that is not a day.
    const QString& weekdayText() const { return m_weekday; }
    const QString& dayText() const { return m_day; }

    struct Look {
        QColor fill;
        QColor border;
        qreal borderWidth = 1;
        QColor weekday;
        QColor day;
        QColor dot; // transparent on days other than today: the dot keeps its room
    };
    static Look look(bool selected, bool isToday, const InkPalette& ink);
    Look currentLook() const;

    QSize sizeHint() const override { return pillSize; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_key;
    QString m_weekday;
    QString m_day;
    QString m_date;
    bool m_selected = false;
    bool m_today = false;
};
