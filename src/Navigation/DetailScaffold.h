#pragma once

#include <QWidget>

#include <optional>

class AppModel;
class CircleIconButton;
class FadingScrollView;
class PlainTextLabel;
class QVBoxLayout;

// The frame of every detail page: a back button beside the page's title and optional subtitle, and
// below them a fading vertical scroll of the page's blocks.
class DetailScaffold : public QWidget {
    Q_OBJECT

public:
    explicit DetailScaffold(AppModel& model, QWidget* parent = nullptr);

    void setTitle(const QString& title);
    void setSubtitle(const std::optional<QString>& subtitle);

    // The page's blocks, stacked with the row spacing; the page adds and removes them.
    QVBoxLayout& contentLayout() const { return *m_blocks; }
    QWidget& content() const;

    const PlainTextLabel& titleLabel() const { return *m_title; }
    // Hidden while the page has no subtitle.
    const PlainTextLabel& subtitleLabel() const { return *m_subtitle; }
    CircleIconButton& backButton() const { return *m_back; }
    FadingScrollView& scrollView() const { return *m_scroll; }

private:
    CircleIconButton* m_back;
    PlainTextLabel* m_title;
    PlainTextLabel* m_subtitle;
    FadingScrollView* m_scroll;
    QVBoxLayout* m_blocks;
};
