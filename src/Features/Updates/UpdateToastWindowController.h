#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QPropertyAnimation;
class QWidget;
class UpdateController;
class UpdateToastView;

// The floating toast window of update flows the updater started by itself: made on the first show(),
// then kept for the whole run and only faded in and out. Shown and hidden by the shell.
class UpdateToastWindowController : public QObject {
    Q_OBJECT

public:
    // prepareWindow, when given, is called once with the new window before it is first shown (the
    // shell keeps it on every desktop there, which needs the window manager's own hints).
    explicit UpdateToastWindowController(UpdateController& controller,
        std::function<void(QWidget*)> prepareWindow = {}, QObject* parent = nullptr);
    ~UpdateToastWindowController() override;

    // Makes the window on first use, sizes it to its content, puts its top-right corner 8 points inside
    // the primary screen's available area, and fades it in unless it is already shown.
    void show();
    // Fades the window out and then hides it, if it exists and is shown.
    void hide();

    // None until the first show().
    QWidget* panel() const;

private:
    void makePanel();
    void fadeTo(qreal opacity, int durationMs);

    UpdateController& m_controller;
    std::function<void(QWidget*)> m_prepareWindow;
    QPointer<UpdateToastView> m_panel;
    QPointer<QPropertyAnimation> m_fade;
    bool m_hiding = false;
};
