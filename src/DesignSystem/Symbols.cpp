#include "DesignSystem/Symbols.h"

#include "DesignSystem/Fonts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

#include <algorithm>
#include <array>
#include <string_view>

using namespace Qt::Literals::StringLiterals;

namespace {

// How a symbol is drawn: the font's glyph, or the outline of a filled glyph where the font has no
// outlined form of its own.
enum class Form { glyph, outline };

struct Entry {
    std::u16string_view name;
    char16_t codePoint; // Material Icons, with its name in the font's code point list
    std::u16string_view spoken; // what a reader says for it
    Form form = Form::glyph;
};

// Sorted by name for the lookup.
constexpr std::array table {
    Entry {u"arrow.clockwise", 0xe5d5, u"refresh"}, // refresh
    Entry {u"arrow.down.circle", 0xf181, u"arrow circle down"}, // arrow_circle_down
    Entry {u"arrow.down.circle.fill", 0xf000, u"download for offline"}, // download_for_offline
    Entry {u"arrow.triangle.2.circlepath", 0xe627, u"sync"}, // sync
    Entry {u"bell.fill", 0xe7f4, u"notifications"}, // notifications
    Entry {u"calendar", 0xe935, u"calendar today"}, // calendar_today
    Entry {u"calendar.badge.exclamationmark", 0xe615, u"event busy"}, // event_busy
    Entry {u"checkmark.circle.fill", 0xe86c, u"check circle"}, // check_circle
    Entry {u"checkmark.seal.fill", 0xef76, u"verified"}, // verified
    Entry {u"chevron.left", 0xe2ea,
        u"chevron left"}, // arrow_back_ios_new: as tall and firm as a chevron set in text
    Entry {u"chevron.right", 0xe5e1, u"chevron right"}, // arrow_forward_ios
    Entry {u"circle", 0xe836, u"radio button unchecked"}, // radio_button_unchecked
    Entry {u"circle.grid.3x3.fill", 0xe5c3, u"apps"}, // apps
    Entry {u"drop.fill", 0xe798, u"water drop"}, // water_drop
    Entry {u"exclamationmark.triangle.fill", 0xe002, u"warning"}, // warning
    Entry {u"flag", 0xe16e, u"outlined flag"}, // outlined_flag
    Entry {u"flag.2.crossed.fill", 0xe153, u"flag"}, // flag
    Entry {u"flag.checkered", 0xf06e, u"sports score"}, // sports_score
    Entry {u"gearshape.fill", 0xe8b8, u"settings"}, // settings
    Entry {u"globe.americas.fill", 0xe80b, u"public"}, // public
    Entry {u"list.number", 0xe242, u"format list numbered"}, // format_list_numbered
    Entry {u"magnifyingglass", 0xe8b6, u"search"}, // search
    Entry {u"map.fill", 0xe55b, u"map"}, // map
    Entry {u"mappin.and.ellipse", 0xe55e, u"pin drop"}, // pin_drop
    Entry {u"paintpalette.fill", 0xe40a, u"palette"}, // palette
    Entry {u"person.3.fill", 0xf233, u"groups"}, // groups
    Entry {u"pin", 0xf10d, u"push pin", Form::outline}, // push_pin
    Entry {u"pin.fill", 0xf10d, u"push pin"}, // push_pin
    Entry {u"power", 0xe8ac, u"power settings new"}, // power_settings_new
    Entry {u"soccerball", 0xea2f, u"sports soccer"}, // sports_soccer
    Entry {u"sportscourt", 0xeb90, u"stadium", Form::outline}, // stadium
    Entry {u"sportscourt.fill", 0xeb90, u"stadium"}, // stadium
    Entry {u"square.3.layers.3d", 0xe53b, u"layers"}, // layers
    Entry {u"star", 0xe83a, u"star border"}, // star_border
    Entry {u"star.fill", 0xe838, u"star"}, // star
    Entry {u"xmark.circle.fill", 0xe5c9, u"cancel"}, // cancel
};

static_assert(std::is_sorted(
    table.begin(), table.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; }));

// Material glyphs fill about five sixths of their em; a symbol set in text is a little taller than a capital.
constexpr qreal symbolScale = 1.2;

// The line of an outlined symbol, as wide as the strokes of the outlined glyphs at that size.
constexpr qreal outlineShare = 0.11;

const Entry* find(QStringView systemName)
{
    const std::u16string_view name(systemName.utf16(), std::size_t(systemName.size()));
    const auto found = std::lower_bound(table.begin(), table.end(), name,
        [](const Entry& entry, std::u16string_view key) { return entry.name < key; });
    return found == table.end() || found->name != name ? nullptr : &*found;
}

// The band inside a glyph's contour: its outline, drawn where it would be filled.
QPainterPath outline(const QRectF& frame, const QFont& font, const QString& text, qreal lineWidth)
{
    const QFontMetricsF metrics(font);
    const QPointF baseline(frame.center().x() - metrics.horizontalAdvance(text) / 2,
        frame.top() + (frame.height() - metrics.height()) / 2 + metrics.ascent());
    QPainterPath glyph;
    glyph.addText(baseline, font, text);
    QPainterPathStroker stroker;
    stroker.setWidth(2 * lineWidth);
    stroker.setJoinStyle(Qt::RoundJoin);
    return glyph.intersected(stroker.createStroke(glyph));
}

} // namespace

namespace Symbols {

QString glyph(QStringView systemName)
{
    const Entry* entry = find(systemName);
    return entry ? QString(QChar(entry->codePoint)) : QString();
}

QString spokenName(QStringView systemName)
{
    const Entry* entry = find(systemName);
    return entry ? QString::fromUtf16(entry->spoken.data(), qsizetype(entry->spoken.size())) : QString();
}

QStringList names()
{
    QStringList list;
    for (const Entry& entry : table)
        list.append(QString::fromUtf16(entry.name.data(), qsizetype(entry.name.size())));
    return list;
}

QFont font(qreal pointSize)
{
    return Fonts::symbols(pointSize * symbolScale);
}

void draw(
    QPainter& painter, const QRectF& frame, QStringView systemName, qreal pointSize, const QColor& colour)
{
    const Entry* entry = find(systemName);
    if (!entry)
        return;
    const QString text(QChar(entry->codePoint));
    painter.save();
    if (entry->form == Form::outline) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(outline(frame, font(pointSize), text, pointSize * outlineShare), colour);
    } else {
        painter.setFont(font(pointSize));
        painter.setPen(colour);
        painter.drawText(frame, Qt::AlignCenter, text);
    }
    painter.restore();
}

} // namespace Symbols
