#include "Core/State/PlainTextOrder.h"

namespace PlainTextOrder {

std::u32string key(const QString& text)
{
    const QList<uint> scalars = text.normalized(QString::NormalizationForm_C).toUcs4();
    return std::u32string(scalars.cbegin(), scalars.cend());
}

bool less(const QString& a, const QString& b)
{
    return key(a) < key(b);
}

} // namespace PlainTextOrder
