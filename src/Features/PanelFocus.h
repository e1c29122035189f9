#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class PanelStrip;
class QWidget;
class UpdateSheetPresenter;

// Where the keyboard focus lives in the panel. Tab and Shift+Tab go round the controls of the page the
// strip shows, or of the update sheet while it lies over the panel, in reading order. An opened page
// takes the focus to its first control and a back gives it to the control that opened the page again;
// the sheet takes it while it shows and gives it back as it leaves.
class PanelFocus : public QObject {
    Q_OBJECT

public:
    PanelFocus(QWidget& root, PanelStrip& strip, UpdateSheetPresenter& sheet);

    // The page or sheet that Tab goes round.
    QWidget* scope() const;
    // Moves the focus to the next (or previous) control of the scope; false when it has none.
    bool move(bool forward);
    // A fresh start for a panel coming on screen: no control focused and no ring until a key moves it.
    void reset();

private:
    void pageChanged(int from, int to);
    void enter(QWidget* scope, QPointer<QWidget>& opener);
    void giveBack(QPointer<QWidget>& opener, QWidget* scope);

    QWidget& m_root;
    PanelStrip& m_strip;
    UpdateSheetPresenter& m_sheet;
    QList<QPointer<QWidget>> m_pageOpeners; // one for each open page, the first page's first
    QPointer<QWidget> m_sheetOpener;
};
