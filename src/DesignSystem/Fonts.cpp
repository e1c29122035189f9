#include "DesignSystem/Fonts.h"

#include <QFontDatabase>
#include <QLoggingCategory>

#include <mutex>

using namespace Qt::Literals::StringLiterals;

namespace {

Q_LOGGING_CATEGORY(lcFonts, "brantolle.fonts")

const QString textFamily = u"Inter"_s;
const QString emojiFamily = u"Noto Color Emoji"_s;
const QString symbolFamily = u"Material Icons"_s;

// The symbol font is found through fontconfig when the package is installed; the file is added
// directly for setups whose fontconfig does not scan the system folder.
void loadSymbolFont()
{
    static std::once_flag once;
    std::call_once(once, [] {
        if (QFontDatabase::families().contains(symbolFamily))
            return;
        const QString file
            = u"/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf"_s;
        if (QFontDatabase::addApplicationFont(file) < 0)
            qCWarning(lcFonts, "The symbol font is missing; symbols will not show.");
    });
}

QFont::Weight qtWeight(Fonts::Weight weight)
{
    switch (weight) {
    case Fonts::Weight::regular:
        return QFont::Normal;
    case Fonts::Weight::medium:
        return QFont::Medium;
    case Fonts::Weight::semibold:
        return QFont::DemiBold;
    case Fonts::Weight::bold:
        return QFont::Bold;
    case Fonts::Weight::heavy:
        return QFont::ExtraBold;
    }
    return QFont::Normal;
}

QFont sized(const QStringList& families, qreal size)
{
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(qMax(1, qRound(size)));
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

} // namespace

namespace Fonts {

QFont system(qreal size, Weight weight)
{
    QFont font = sized({textFamily, emojiFamily}, size);
    font.setWeight(qtWeight(weight));
    return font;
}

QFont emoji(qreal size)
{
    return sized({emojiFamily}, size);
}

QFont symbols(qreal pixelSize)
{
    loadSymbolFont();
    QFont font = sized({symbolFamily}, pixelSize);
    // No fallback: a glyph the font lacks shows as nothing rather than as a letter of another font.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoFontMerging));
    return font;
}

QFont tracked(QFont font, qreal tracking)
{
    font.setLetterSpacing(QFont::AbsoluteSpacing, tracking);
    return font;
}

} // namespace Fonts
