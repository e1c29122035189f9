#pragma once

#include "Core/State/AppModel.h"

#include <QWidget>

class PanelHeader;
class QVBoxLayout;
class SectionSwitcher;

// The first page of the panel's strip: the header, the section switcher and the current section's
// screen below them. It stays at the start of the strip, so its screens keep their scroll positions
// while detail pages cover it.
class SectionPage : public QWidget {
    Q_OBJECT

public:
    explicit SectionPage(AppModel& model, QWidget* parent = nullptr);

    PanelHeader& header() const { return *m_header; }
    SectionSwitcher& switcher() const { return *m_switcher; }
    QWidget& screen() const { return *m_screen; }
    AppModel::Section shownSection() const { return m_section; }

private:
    void showSection();
    QWidget* makeScreen(AppModel::Section section);
    void fadeIn(QWidget* screen);

    AppModel& m_model;
    QVBoxLayout* m_stack;
    PanelHeader* m_header;
    SectionSwitcher* m_switcher;
    QWidget* m_screen = nullptr;
    AppModel::Section m_section;
};
