#pragma once

#include <QWidget>

class PlainTextLabel;

// The key to the place colours under a group table: "Qualify" in green, "Best-3rd playoff" in amber.
class QualLegend : public QWidget {
    Q_OBJECT

public:
    explicit QualLegend(QWidget* parent = nullptr);

    const QList<PlainTextLabel*>& labels() const { return m_labels; }

private:
    QWidget* legendItem(const QColor& color, const QString& label);

    QList<PlainTextLabel*> m_labels;
};
