#include "LayoutChecks.h"

#include "Core/Theme/Metrics.h"
#include "DesignSystem/EmptyHint.h"
#include "DesignSystem/FadingScrollView.h"
#include "DesignSystem/GlassCard.h"
#include "DesignSystem/PlainTextLabel.h"
#include "Features/Shared/MatchCard.h"
#include "Features/Shared/SymbolLabel.h"
#include "Features/Standings/StandingLine.h"
#include "Features/Standings/StandingRowView.h"
#include "Features/Standings/StandingsTable.h"
#include "Navigation/DetailScaffold.h"

#include <QImage>
#include <QVBoxLayout>

#include <cstdlib>

using namespace Qt::Literals::StringLiterals;

namespace {

// Wider than any line the panel shows: the text's own width, unshrunk.
constexpr qreal unbounded = 100000;

QString describe(const QWidget& view)
{
    const QRect place(view.mapTo(view.window(), QPoint()), view.size());
    return u"%1 at (%2, %3) %4×%5"_s.arg(QString::fromLatin1(view.metaObject()->className()))
        .arg(place.x())
        .arg(place.y())
        .arg(place.width())
        .arg(place.height());
}

template <typename View> FadingScrollView* scrollViewAround(const View& view)
{
    for (QWidget* parent = view.parentWidget(); parent; parent = parent->parentWidget()) {
        if (auto* scroll = qobject_cast<FadingScrollView*>(parent))
            return scroll;
    }
    return nullptr;
}

// Each side of a match card: its share of the card inside the padding beside the 64-point centre and
// the spacing of 8 on either side of it, less the 30-point flag, 8 points and a followed team's star.
QString cardNames(const MatchCard& card)
{
    const qreal inside = card.width() - 2 * Metrics::cardPadding;
    const qreal side = (inside - MatchCard::centreWidth - 2 * 8) / 2;
    for (const MatchCard::Side* team : {&card.home(), &card.away()}) {
        const qreal star = team->star->isVisibleTo(&card) ? 8 + team->star->width() : 0;
        if (QString fault = LayoutChecks::elision(*team->name, side - 30 - 8 - star, 0.85); !fault.isEmpty())
            return fault;
    }
    return {};
}

// A table's team column: the width inside its padding of 13 less the position (22), four statistics
// (22 each), the goal difference (30) and the points (32); then the leading 6, the 22-point flag and 7.
QString tableNames(const StandingsTable& table)
{
    const qreal column = table.width() - 2 * 13 - 22 - 4 * 22 - 30 - 32;
    for (const StandingLine* line : table.lines()) {
        if (QString fault = LayoutChecks::elision(line->view().name(), column - 6 - 22 - 7, 0.8);
            !fault.isEmpty())
            return fault;
    }
    return {};
}

} // namespace

namespace LayoutChecks {

QHash<QString, int> cardPaddings()
{
    return {{u"MatchCard"_s, 14}, {u"MatchScoreboard"_s, 16}, {u"MatchScorersCard"_s, 13},
        {u"MatchInfoCard"_s, 4}, {u"StadiumInfoCard"_s, 4}, {u"TeamRow"_s, 11}, {u"StadiumRow"_s, 11},
        {u"StandingsTable"_s, 13}, {u"GlassSettingsCard"_s, 15}, {u"NotificationsCard"_s, 14},
        {u"RefreshIntervalCard"_s, 14}, {u"MenuBarScoreCard"_s, 14}, {u"GeneralCard"_s, 14},
        {u"AboutCard"_s, 14},
        // The team page's header card, the one card that is a plain view.
        {u"QWidget"_s, 16}};
}

QMargins contentInsets(const QWidget& view)
{
    QRect box;
    for (const QWidget* child : view.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isVisibleTo(&view) && !child->isWindow() && !child->geometry().isEmpty())
            box |= child->geometry();
    }
    if (box.isEmpty())
        return {};
    return {box.left(), box.top(), view.width() - 1 - box.right(), view.height() - 1 - box.bottom()};
}

QString cardInsets(const QWidget& root, const QHash<QString, int>& paddings, int fallback)
{
    for (const QWidget* card : root.findChildren<QWidget*>()) {
        if (!card->isVisible() || !card->findChild<GlassCard*>(QString(), Qt::FindDirectChildrenOnly)
            || qobject_cast<const EmptyHint*>(card))
            continue;
        const QString kind = QString::fromLatin1(card->metaObject()->className());
        const int padding = paddings.value(kind, fallback);
        if (padding < 0)
            return u"%1 is a card of a kind with no padding to check"_s.arg(describe(*card));
        const QMargins insets = contentInsets(*card);
        if (insets != QMargins(padding, padding, padding, padding)) {
            return u"%1 holds its contents %2, %3, %4, %5 inside its left, top, right and bottom edges "
                   "instead of %6"_s.arg(describe(*card))
                       .arg(insets.left())
                       .arg(insets.top())
                       .arg(insets.right())
                       .arg(insets.bottom())
                       .arg(padding);
        }
    }
    return {};
}

QString hints(const QWidget& root)
{
    for (const EmptyHint* hint : root.findChildren<EmptyHint*>()) {
        if (!hint->isVisible())
            continue;
        // The card's padding (14) and the hint's own (22) above and below, the symbol, 8 points, a line.
        const int needed = hint->heightForWidth(hint->width());
        if (hint->height() != needed || needed < 2 * (14 + 22) + 8 + 2 * 12)
            return u"%1 needs %2 points for \"%3\""_s.arg(describe(*hint)).arg(needed).arg(hint->message());
        if (const FadingScrollView* scroll = scrollViewAround(*hint)) {
            const QRect inView(hint->mapTo(scroll->viewport(), QPoint()), hint->size());
            const QRect inContent(hint->mapTo(scroll->content(), QPoint()), hint->size());
            if (!scroll->viewport()->rect().intersects(inView))
                return u"%1 lies outside its scroll view"_s.arg(describe(*hint));
            if (inContent.bottom() >= scroll->content()->height())
                return u"%1 reaches beyond its scroll view's content, %2 high"_s.arg(describe(*hint))
                    .arg(scroll->content()->height());
        }
    }
    return {};
}

QString pageBlocks(const DetailScaffold& page)
{
    const QVBoxLayout& blocks = page.contentLayout();
    int shown = 0;
    int bottom = 0;
    for (int i = 0; i < blocks.count(); ++i) {
        const QWidget* block = blocks.itemAt(i)->widget();
        if (!block || !block->isVisibleTo(&page))
            continue;
        ++shown;
        const int needed
            = block->hasHeightForWidth() ? block->heightForWidth(block->width()) : block->sizeHint().height();
        if (block->height() != needed || needed <= 0)
            return u"%1 is shown %2 high instead of %3"_s.arg(describe(*block))
                .arg(block->height())
                .arg(needed);
        bottom = qMax(bottom, block->mapTo(&page.content(), QPoint(0, block->height())).y());
    }
    if (shown == 0)
        return u"the page \"%1\" shows no block"_s.arg(page.titleLabel().text());
    if (page.content().height() < bottom)
        return u"the page's content is %1 high, its blocks reach %2"_s.arg(page.content().height())
            .arg(bottom);
    return {};
}

QString elision(const PlainTextLabel& label, qreal room, qreal minimumScale)
{
    const qreal natural = label.layoutFor(unbounded).size.width();
    const qreal narrowest = natural * minimumScale;
    const bool cut = label.currentLayout().truncated;
    if ((cut && narrowest <= room - 1) || (!cut && narrowest > room + 1))
        return u"\"%1\" (%2 points, at least %3) is %4 in %5 points of room, given %6"_s.arg(label.text())
            .arg(natural)
            .arg(natural * minimumScale)
            .arg(cut ? u"cut"_s : u"uncut"_s)
            .arg(room)
            .arg(label.width());
    return {};
}

QString names(const QWidget& root)
{
    for (const MatchCard* card : root.findChildren<MatchCard*>()) {
        if (QString fault = card->isVisible() ? cardNames(*card) : QString(); !fault.isEmpty())
            return fault;
    }
    for (const StandingsTable* table : root.findChildren<StandingsTable*>()) {
        if (QString fault = table->isVisible() ? tableNames(*table) : QString(); !fault.isEmpty())
            return fault;
    }
    return {};
}

QString oneLine(const PlainTextLabel& label, qreal room)
{
    const qreal natural = label.layoutFor(unbounded).size.width();
    const qsizetype lines = label.currentLayout().lines.size();
    if (natural <= room && lines != 1)
        return u"\"%1\" (%2 points) takes %3 lines in %4 points of room"_s.arg(label.text())
            .arg(natural)
            .arg(lines)
            .arg(room);
    return {};
}

Ink inkIn(const QWidget& view, const QColor& colour, QPoint ground)
{
    QWidget* window = view.window();
    const QImage picture = window->grab(QRect(view.mapTo(window, QPoint()), view.size())).toImage();
    const QColor groundColour = picture.pixelColor(ground);
    const auto distance = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
    };
    Ink ink;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            if (distance(pixel, colour) < distance(pixel, groundColour)) {
                ++ink.pixels;
                ink.box |= QRect(x, y, 1, 1);
            }
        }
    }
    return ink;
}

} // namespace LayoutChecks
