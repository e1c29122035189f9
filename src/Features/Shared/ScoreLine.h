#pragma once

#include <QWidget>

// The two scores with the faint en dash between them, set in one font with digits of fixed width
// and centred in the view. Readers get its text as static text.
class ScoreLine : public QWidget {
    Q_OBJECT

public:
    ScoreLine(const QFont& font, qreal spacing, QWidget* parent = nullptr);

    void setScores(const QString& home, const QString& away);
    const QString& home() const { return m_home; }
    const QString& away() const { return m_away; }
    // "2 – 1" with single spaces, as a reader would say it.
    QString text() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal naturalWidth() const;

    qreal m_spacing;
    QString m_home;
    QString m_away;
};
