#pragma once

#include <QList>
#include <QString>

#include <algorithm>
#include <string>
#include <utility>

// Names in plain text order: Unicode scalar values after canonical composition, case-sensitive and the
// same in every locale (not the UTF-16 code-unit order of QString, not a collation).
namespace PlainTextOrder {

// The canonically composed scalars of a text; two keys compare as their texts do.
std::u32string key(const QString& text);

bool less(const QString& a, const QString& b);

// Stable sort of `items` by the name `nameOf` gives each; items with equal names keep their order.
template <typename T, typename NameOf> void stableSortByName(QList<T>& items, NameOf nameOf)
{
    QList<std::pair<std::u32string, T>> keyed;
    keyed.reserve(items.size());
    for (auto& item : items)
        keyed.emplace_back(key(nameOf(item)), std::move(item));
    std::stable_sort(
        keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    items.clear();
    for (auto& entry : keyed)
        items.append(std::move(entry.second));
}

} // namespace PlainTextOrder
