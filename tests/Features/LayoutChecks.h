#pragma once

#include <QColor>
#include <QHash>
#include <QMargins>
#include <QRect>
#include <QString>

class DetailScaffold;
class PlainTextLabel;
class QWidget;

// Fails the test with the check's sentence unless it found nothing.
#define VERIFY_NO_FAULT(check)                                                                               \
    do {                                                                                                     \
        const QString fault = (check);                                                                       \
        QVERIFY2(fault.isEmpty(), qPrintable(fault));                                                        \
    } while (false)

// Checks of what a shown panel draws, read from its widgets' geometry and the model's texts. Each
// gives a sentence for the first fault it finds, or an empty text.
namespace LayoutChecks {

// The distances from a view's edges to the box around the children it shows.
QMargins contentInsets(const QWidget& view);

// The padding of each kind of card, by class name, as the panel is to draw them.
QHash<QString, int> cardPaddings();

// Every glass card shown below `root` holds its contents exactly its padding inside each edge: the
// padding its kind has in `paddings` (by class name), or `fallback` for a card of another kind; a card
// of a kind neither names is a fault, so that no card goes unchecked.
QString cardInsets(const QWidget& root, const QHash<QString, int>& paddings, int fallback = -1);

// Every empty-state hint shown below `root` is as high as its symbol and message need at its width,
// and lies, at least in part, inside the scroll view that holds it.
QString hints(const QWidget& root);

// A page frame shows each of its blocks at the height it needs, and its content is as long as its
// blocks: nothing is squeezed to nothing, as on a blank page.
QString pageBlocks(const DetailScaffold& page);

// A one-line label is cut only when its text, shrunk as far as the label allows, is wider than the
// room the layout tree gives it (within a point either way, for the layout's whole points).
QString elision(const PlainTextLabel& label, qreal room, qreal minimumScale);

// The names on every match card and group table shown below `root` are cut only where their row
// leaves them too little room, as the cards and tables are to share it out.
QString names(const QWidget& root);

// A wrapped label whose text fits the room on one line shows it on one line.
QString oneLine(const PlainTextLabel& label, qreal room);

// What a shown view draws in one colour: the pixels of its part of the window's picture that lie
// nearer that colour than the colour of the ground at `ground` (a point of the view), and their box.
struct Ink {
    int pixels = 0;
    QRect box;
};
Ink inkIn(const QWidget& view, const QColor& colour, QPoint ground);

} // namespace LayoutChecks
