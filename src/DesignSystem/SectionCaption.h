#pragma once

#include <QWidget>

// A small upper-case caption above a group of cards, in the palette's tertiary ink. Readers get the text
// as written, as static text.
class SectionCaption : public QWidget {
    Q_OBJECT

public:
    explicit SectionCaption(const QString& text, QWidget* parent = nullptr);

    QString text() const { return m_text; }
    // What is drawn: the text upper-cased.
    QString displayText() const { return m_text.toUpper(); }
    void setText(const QString& text);

    static QFont font();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
};
