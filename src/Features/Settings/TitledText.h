#pragma once

#include <QWidget>

class PlainTextLabel;

// A title over a smaller line in the tertiary ink, one point apart, aligned to the leading edge: the
// text column of the settings rows.
class TitledText : public QWidget {
    Q_OBJECT

public:
    struct Style {
        qreal titleSize;
        qreal subtitleSize;
        bool subtitleWraps = false; // onto as many lines as it needs, its height never cut
    };

    TitledText(const QString& title, const QString& subtitle, const Style& style, QWidget* parent = nullptr);

    PlainTextLabel& title() const { return *m_title; }
    PlainTextLabel& subtitle() const { return *m_subtitle; }

private:
    PlainTextLabel* m_title;
    PlainTextLabel* m_subtitle;
};
