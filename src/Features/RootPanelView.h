#pragma once

#include <QWidget>

class AppModel;
class BannerPresenter;
class PanelFocus;
class PanelStrip;
class UpdateController;
class UpdateSheetPresenter;

// The root of the panel: the strip of the section page and the open detail pages, slid so that the
// topmost page fills the panel, with the in-app banner laid over its top and, for an update check the
// user started, the update sheet over everything. It gives the strip the current inks, the glass
// surface and the accent tint; the banner and the sheet lie outside that and see the defaults.
// It holds the keyboard focus while no control does: Tab goes round the shown page's controls, Space
// and Return press the focused button.
class RootPanelView : public QWidget {
    Q_OBJECT

public:
    RootPanelView(AppModel& model, UpdateController& updates, QWidget* parent = nullptr);
    ~RootPanelView() override;

    PanelStrip& strip() const { return *m_strip; }
    BannerPresenter& banners() const { return *m_banners; }
    UpdateSheetPresenter& updateSheet() const { return *m_sheet; }
    // Known from the start: a page the strip builds with the root asks for it.
    UpdateController& updates() const { return m_updates; }
    PanelFocus& focus() const { return *m_focus; }

protected:
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void refreshEnvironment();
    void keepOverlaysOrdered();

    AppModel& m_model;
    UpdateController& m_updates;
    PanelStrip* m_strip;
    BannerPresenter* m_banners;
    UpdateSheetPresenter* m_sheet;
    PanelFocus* m_focus;
    bool m_shownOnce = false;
};
