/*
 * Tests whether a range holds nothing, or nothing that matches; an empty range gives true in both
 * forms.
 */
#pragma once

#include <algorithm>
#include <iterator>

namespace Jyr::Plugins {

class NoneExtensions {
public:
    template <class Range>
    static bool None(const Range& items) {
        // Comparing iterators needs no empty() member, so built-in arrays work too.
        return std::begin(items) == std::end(items);
    }

    template <class Range, class Predicate>
    static bool None(const Range& items, Predicate&& predicate) {
        return std::none_of(std::begin(items), std::end(items), predicate);
    }
};

} // namespace Jyr::Plugins
