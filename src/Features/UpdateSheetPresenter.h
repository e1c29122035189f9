#pragma once

#include <QObject>

#include <functional>

class QVariantAnimation;
class QWidget;
class UpdateController;

// Lays the update sheet over the whole panel while an update check the user started is under way
// (the phase is not idle and the flow is user-initiated). The sheet fades in and out over 0.2 s.
class UpdateSheetPresenter : public QObject {
    Q_OBJECT

public:
    using SheetFactory = std::function<QWidget*(UpdateController& controller, QWidget* parent)>;

    UpdateSheetPresenter(UpdateController& controller, QWidget& host, SheetFactory makeSheet);

    static bool isShown(const UpdateController& controller);

    // The sheet on the panel, also while it fades out; none otherwise.
    QWidget* sheet() const { return m_sheet; }
    bool isLeaving() const { return m_leaving; }

    void layOut();
    void raise();

signals:
    void sheetAdded();
    // The sheet starts to fade out; it goes once the fade ends.
    void sheetLeaving();

private:
    void follow();
    void fade(qreal to);
    void setOpacity(qreal opacity);

    UpdateController& m_controller;
    QWidget& m_host;
    SheetFactory m_makeSheet;
    QWidget* m_sheet = nullptr;
    qreal m_opacity = 0;
    QVariantAnimation* m_fade;
    bool m_leaving = false;
};
