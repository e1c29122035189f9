#pragma once

#include <QWidget>

class PlainTextLabel;
class UpdateController;
class UpdateIconBadge;
class UpdateProgressBar;
class UpdateSheetButton;

// The update sheet laid over the whole panel: a dimming backdrop and, in its centre, a card with the
// phase's badge, title, full subtitle, progress and buttons (primary above secondary). A tap on the
// backdrop dismisses, except while an update waits for "Update" or "Relaunch".
class UpdateModalView : public QWidget {
    Q_OBJECT

public:
    explicit UpdateModalView(UpdateController& controller, QWidget* parent = nullptr);

    UpdateIconBadge* badge() const { return m_badge; }
    PlainTextLabel* titleLabel() const { return m_title; }
    PlainTextLabel* subtitleLabel() const { return m_subtitle; }
    UpdateProgressBar* progressBar() const { return m_progress; }
    UpdateSheetButton* primaryButton() const { return m_primary; }
    UpdateSheetButton* secondaryButton() const { return m_secondary; }
    QWidget* card() const { return m_card; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void refresh();

    UpdateController& m_controller;
    QWidget* m_card;
    UpdateIconBadge* m_badge;
    PlainTextLabel* m_title;
    PlainTextLabel* m_subtitle;
    UpdateProgressBar* m_progress;
    UpdateSheetButton* m_primary;
    UpdateSheetButton* m_secondary;
    bool m_backdropPressed = false;
};
