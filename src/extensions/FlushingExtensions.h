#pragma once

#include <iterator>
#include <vector>

namespace Jyr::Plugins {

class FlushingExtensions {
public:
    // Copies the elements in enumeration order, empties the collection, returns the copy.
    template <class Collection>
    static std::vector<typename Collection::value_type> Flush(Collection& collection) {
        std::vector<typename Collection::value_type> copy(std::begin(collection), std::end(collection));
        collection.clear();
        return copy;
    }
};

} // namespace Jyr::Plugins
