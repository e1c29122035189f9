#pragma once

#include <optional>
#include <ranges>

// The first of the cases whose key (its text, its number of seconds) equals `key`: the reverse of the
// function that gives each case its key. None when no case has it.
template <std::ranges::input_range Cases, typename KeyOf, typename Key>
std::optional<std::ranges::range_value_t<Cases>> caseWithKey(const Cases& cases, KeyOf keyOf, const Key& key)
{
    for (const auto& candidate : cases) {
        if (keyOf(candidate) == key)
            return candidate;
    }
    return std::nullopt;
}
