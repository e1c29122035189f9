#include "Core/Support/FlagEmoji.h"

#include "Core/Support/Graphemes.h"

#include <QList>

QString flagEmoji(const QString& countryCode)
{
    const QString letters = countryCode.trimmed().toUpper();
    if (graphemeCount(letters) != 2)
        return {};

    constexpr char32_t regionalIndicatorOffset = 0x1F1E6 - U'A';
    QList<char32_t> indicators;
    for (const char32_t scalar : letters.toUcs4()) {
        if (scalar >= U'A' && scalar <= U'Z')
            indicators.append(scalar + regionalIndicatorOffset);
    }
    if (indicators.size() != 2)
        return {};
    return QString::fromUcs4(indicators.constData(), indicators.size());
}
