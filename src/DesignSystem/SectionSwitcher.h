#pragma once

#include "Core/State/AppModel.h"

#include <QList>
#include <QWidget>

class PressableButtonStyle;
class QAbstractButton;
class SpringAnimation;

// The row of icon tabs under the panel header. The selected tab sits on an accent highlight that slides
// to a newly selected tab on a spring (response 0.34 s, damping 0.9) while the symbols change colour.
// Each tab has a tooltip and the press feedback of every button. Tab enters the row at the selected tab,
// the arrow keys move along it and Space or Return chooses; readers meet a tab list of tabs.
class SectionSwitcher : public QWidget {
    Q_OBJECT

public:
    struct Tab {
        QString systemName;
        QString toolTip;
    };

    explicit SectionSwitcher(const QList<Tab>& tabs, QWidget* parent = nullptr);
    // Shows the model's section and sets it when a tab is tapped.
    explicit SectionSwitcher(AppModel& model, QWidget* parent = nullptr);
    ~SectionSwitcher() override;

    // The five sections in their order, with their symbols and tooltips.
    static QList<Tab> sectionTabs();

    int count() const { return int(m_tabs.size()); }
    int currentIndex() const { return m_current; }
    // Selects a tab; the highlight springs to it unless animated is false. An index out of range is ignored.
    void setCurrentIndex(int index, bool animated = true);

    QAbstractButton* tabButton(int index) const;
    QRectF tabRect(int index) const;
    // Where the highlight is drawn now.
    QRectF highlightRect() const;
    bool isSliding() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // A tap on a tab, also on the selected one.
    void tabActivated(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void castHighlightShadow();
    void redraw();
    QColor symbolColor(int index) const;
    void placeTabs();

    QList<Tab> m_tabs;
    QList<QAbstractButton*> m_buttons;
    QList<PressableButtonStyle*> m_presses;
    int m_current = 0;
    qreal m_position = 0; // the highlight's place in tabs, between two while it slides
    SpringAnimation* m_slide;
    QColor m_shadowAccent;
};
