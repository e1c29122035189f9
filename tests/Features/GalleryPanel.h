#pragma once

#include <QSize>
#include <QString>
#include <QWidget>

#include <memory>

class AppModel;
class RootPanelView;
class UpdateController;

// The shown panel that gallery pictures are taken in: the root view over a model, in a window of the
// panel's size on a pale, faintly tinted ground that stands in for the frosted window, with an update
// controller whose updater never starts (no feed), so that a test can drive its phases.
class GalleryPanel : public QWidget {
public:
    static constexpr QSize panelSize {388, 640};

    explicit GalleryPanel(AppModel& model, QSize size = panelSize);
    ~GalleryPanel() override;

    RootPanelView& root() const { return *m_root; }
    UpdateController& updates() const { return *m_updates; }

    // Shows the window and lets it settle; false when it is never exposed.
    bool showPanel();
    // Lets flag images arrive, then lets springs and fades settle.
    void settle();
    // Writes the shown panel, or the part of it a view covers (grown by `margin` on each side), as
    // NAME.png into the gallery folder.
    void save(const QString& name);
    void save(const QString& name, const QWidget& part, int margin = 0);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void write(const QString& name, const QRect& area);

    std::unique_ptr<UpdateController> m_updates;
    RootPanelView* m_root;
};
