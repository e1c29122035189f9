/*
 * Parses dotted version numbers and orders them. parse fails as a whole when one part does; the
 * comparison uses only the numbers, while the text stays as written.
 */
#include "Platform/SelfUpdate/UpdateVersion.h"

#include <algorithm>

namespace {

// Eighteen digits always fit an unsigned 64-bit number.
constexpr qsizetype maximumDigits = 18;

std::optional<quint64> parsePart(QStringView part)
{
    if (part.isEmpty() || part.size() > maximumDigits)
        return std::nullopt;
    quint64 value = 0;
    for (const QChar c : part) {
        // Only ASCII digits: QChar::isDigit would also take other scripts' digits.
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

} // namespace

std::optional<UpdateVersion> UpdateVersion::parse(QStringView text)
{
    UpdateVersion version;
    // Empty text and "1..2" both yield an empty part, which parsePart refuses.
    for (const QStringView part : text.split(u'.')) {
        const auto value = parsePart(part);
        if (!value)
            return std::nullopt;
        version.m_parts.append(*value);
    }
    // Makes 1.2.0 equal to 1.2, which would otherwise sort lower as the shorter list. "0.0" ends
    // up with no parts.
    while (!version.m_parts.isEmpty() && version.m_parts.constLast() == 0)
        version.m_parts.removeLast();
    version.m_text = text.toString();
    return version;
}

std::strong_ordering operator<=>(const UpdateVersion& a, const UpdateVersion& b)
{
    // Parts compare as numbers, so 1.10 is above 1.9, and 1.2 is below 1.2.1.
    return std::lexicographical_compare_three_way(
        a.m_parts.cbegin(), a.m_parts.cend(), b.m_parts.cbegin(), b.m_parts.cend());
}
