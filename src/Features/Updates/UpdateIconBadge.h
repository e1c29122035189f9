#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class UpdateSpinner;

// The round badge at the head of the toast and the sheet: a tinted circle holding either the phase's
// symbol in the tint or, while work runs, a spinner.
class UpdateIconBadge : public QWidget {
    Q_OBJECT

public:
    struct Look {
        int diameter;
        qreal fillOpacity;
        qreal symbolSize;
        int spinnerDiameter;
    };

    explicit UpdateIconBadge(const Look& look, QWidget* parent = nullptr);

    void present(const QString& symbolName, const QColor& tint, bool spinning);

    const QString& symbolName() const { return m_symbol; }
    const QColor& tint() const { return m_tint; }
    bool isSpinning() const;
    UpdateSpinner* spinner() const { return m_spinner; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Look m_look;
    QString m_symbol;
    QColor m_tint;
    UpdateSpinner* m_spinner;
};
