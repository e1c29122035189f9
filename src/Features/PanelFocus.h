#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

class PanelStrip;
class QWidget;
class UpdateSheetPresenter;

// Where the keyboard focus lives in the panel. Tab and Shift+Tab go round the controls of the page the
// strip shows, or of the update sheet while it lies over the panel, in reading order. Each page keeps
// the control that last had the focus on it: an opened page takes the focus to its first control and a
// back gives it to the control it had on the page below again; the sheet takes it while it shows and
// gives it back as it leaves.
class PanelFocus : public QObject {
    Q_OBJECT

public:
    PanelFocus(QWidget& root, PanelStrip& strip, UpdateSheetPresenter& sheet);

    // The page or sheet that Tab goes round.
    QWidget* scope() const;
    // Moves the focus to the next (or previous) control of the scope; false when it has none, or when
    // the focused view is no longer shown.
    bool move(bool forward);
    // A fresh start for a panel coming on screen: no control focused and no ring until a key moves it.
    void reset();

private:
    // The root or a view inside it.
    bool holds(const QWidget* widget) const;
    void remember(QWidget* focus);
    // Gives the focus to the scope's first control, or the root where it has none, so that no key
    // reaches a control the scope covers.
    void enter(QWidget* scope);
    // Gives the focus back to the control the scope had last, else enters it.
    void returnTo(QWidget* scope);

    QWidget& m_root;
    PanelStrip& m_strip;
    UpdateSheetPresenter& m_sheet;
    QHash<const QWidget*, QPointer<QWidget>> m_lastFocus; // by page
};
