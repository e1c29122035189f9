#pragma once

#include <QWidget>

class PlainTextLabel;
class UpdateController;
class UpdateIconBadge;
class UpdateProgressBar;
class UpdateToastButton;

// The floating toast's content: the phase's badge, title, subtitle (at most two lines) and progress,
// then its buttons ("Later" before "Update"), on a rounded card in the desktop's window colours.
class UpdateToastView : public QWidget {
    Q_OBJECT

public:
    explicit UpdateToastView(UpdateController& controller, QWidget* parent = nullptr);

    UpdateIconBadge* badge() const { return m_badge; }
    PlainTextLabel* titleLabel() const { return m_title; }
    PlainTextLabel* subtitleLabel() const { return m_subtitle; }
    UpdateProgressBar* progressBar() const { return m_progress; }
    UpdateToastButton* secondaryButton() const { return m_secondary; }
    UpdateToastButton* primaryButton() const { return m_primary; }
    QWidget* card() const { return m_card; }

    // The fitting size: the fixed width, and the height its texts need at that width.
    QSize sizeHint() const override;

private:
    void refresh();

    UpdateController& m_controller;
    QWidget* m_card;
    UpdateIconBadge* m_badge;
    PlainTextLabel* m_title;
    PlainTextLabel* m_subtitle;
    QWidget* m_progressRow;
    UpdateProgressBar* m_progress;
    UpdateToastButton* m_secondary;
    UpdateToastButton* m_primary;
};
