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

    // Puts a block among the page's blocks (at the end for -1), stacked with the row spacing, and shows
    // it at once: a block left to show itself later would be painted before it is laid out. The page
    // removes its blocks by deleting them.
    void insertBlock(int index, QWidget* block);
    void addBlock(QWidget* block) { insertBlock(-1, block); }
    const QVBoxLayout& contentLayout() const { return *m_blocks; }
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
