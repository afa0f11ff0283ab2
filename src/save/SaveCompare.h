#pragma once
// The collection rule every save record compares with: equal counts, and every element of the
// first found somewhere in the second. Order is free, and [a, a] equals [a, b] while [a, b]
// does not equal [a, a]: the rule is deliberately one-sided.

#include <algorithm>
#include <vector>

namespace Talvorin::SaveCompare {

template <class T, class Eq>
bool Contains(const std::vector<T>& list, const T& item, Eq&& equal) {
    return std::any_of(list.begin(), list.end(), [&](const T& x) { return equal(x, item); });
}

template <class T>
bool Contains(const std::vector<T>& list, const T& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

template <class T, class Eq>
bool SameCountAllFound(const std::vector<T>& mine, const std::vector<T>& theirs, Eq&& equal) {
    if (mine.size() != theirs.size()) {
        return false;
    }
    for (std::size_t i = 0; i < mine.size(); ++i) {
        // Copies keep the order, so the element at the same place is nearly always the match.
        if (!equal(theirs[i], mine[i]) && !Contains(theirs, mine[i], equal)) {
            return false;
        }
    }
    return true;
}

template <class T>
bool SameCountAllFound(const std::vector<T>& mine, const std::vector<T>& theirs) {
    return SameCountAllFound(mine, theirs, [](const T& a, const T& b) { return a == b; });
}

} // namespace Talvorin::SaveCompare
