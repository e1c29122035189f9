#pragma once

#include <QString>
#include <QWidget>

// Plain text wrapped at word boundaries to the width it is given, with an optional limit of lines
// (the last kept line then ends in an ellipsis). Never rich text: the texts can come from the feed.
class UpdateTextLabel : public QWidget {
    Q_OBJECT

public:
    explicit UpdateTextLabel(QWidget* parent = nullptr);

    void setText(const QString& text);
    const QString& text() const { return m_text; }
    // 0 for no limit.
    void setMaximumLines(int lines);
    void setAlignment(Qt::Alignment alignment);
    void setColor(const QColor& color);

    // The lines drawn at a width, after wrapping and the limit.
    QStringList lines(int width) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QString m_text;
    int m_maximumLines = 0;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    QColor m_color;
};
