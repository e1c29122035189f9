#pragma once

#include "DesignSystem/InkSource.h"

#include <QStringList>
#include <QWidget>

// Text from the model or the service, always drawn as plain text: one line that may shrink to a
// minimum scale before it is cut with an ellipsis, or lines wrapped at the width up to a limit, the
// last one cut. Digits can keep a fixed width so that scores and clocks do not shift. Assistive tools
// read it as static text.
class PlainTextLabel : public QWidget {
    Q_OBJECT

public:
    PlainTextLabel(const QFont& font, InkSource ink, QWidget* parent = nullptr);

    const QString& text() const { return m_text; }
    void setText(const QString& text);
    void setInk(InkSource ink);
    QColor color() const;

    // 1 (the default) keeps the text on one line; 0 allows any number of lines.
    int lineLimit() const { return m_lineLimit; }
    void setLineLimit(int lines);
    // How far a single line shrinks before it is cut.
    void setMinimumScaleFactor(qreal factor);
    // The horizontal alignment of each line and the vertical placement of the block.
    void setTextAlignment(Qt::Alignment alignment);
    void setTabularDigits(bool tabular);

    // What the label shows at a width.
    struct Layout {
        QStringList lines;
        qreal scale = 1; // of a single line that had to shrink
        bool truncated = false;
        QSizeF size; // of the text block, before the scale
    };
    Layout layoutFor(qreal width) const;
    Layout currentLayout() const { return layoutFor(width()); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return m_lineLimit != 1; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    qreal naturalWidth(const QString& line) const;
    Layout singleLine(qreal width) const;
    Layout wrapped(qreal width) const;
    void textChanged();

    QString m_text;
    InkSource m_ink;
    int m_lineLimit = 1;
    qreal m_minimumScale = 1;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool m_tabular = false;
};
