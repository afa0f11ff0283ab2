/*
 * Removes the last element of a container and returns it in one step. The pointer overload turns
 * null into invalid_argument and defers to the reference overload, which reports an empty
 * container with its own exception type.
 */
#pragma once

#include <stdexcept>
#include <utility>

#include "extensions/EmptyCollectionException.h"

namespace Jyr::Plugins {

class PopExtensions {
public:
    template <class List>
    static typename List::value_type PopFromEnd(List* list) {
        if (list == nullptr) {
            throw std::invalid_argument("Cannot pop from a null collection");
        }
        return PopFromEnd(*list);
    }

    template <class List>
    static typename List::value_type PopFromEnd(List& list) {
        if (list.empty()) {
            throw EmptyCollectionException("Cannot pop from an empty collection");
        }
        // Moved out first because pop_back destroys the element: 1, 2, 3 returns 3 and leaves 1,
        // 2.
        typename List::value_type last = std::move(list.back());
        list.pop_back();
        return last;
    }
};

} // namespace Jyr::Plugins
