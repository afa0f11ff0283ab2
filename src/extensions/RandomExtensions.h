#pragma once

#include <iterator>
#include <random>
#include <vector>

#include "extensions/EmptyCollectionException.h"

namespace Jyr::Plugins {

class RandomExtensions {
public:
    // The element at a uniformly drawn index; Generator is any uniform random bit generator.
    template <class Range, class Generator>
    static auto GetRandom(const Range& items, Generator& generator) {
        std::vector<std::remove_cvref_t<decltype(*std::begin(items))>> copy(std::begin(items), std::end(items));
        if (copy.empty()) {
            throw EmptyCollectionException("Cannot get a random item from an empty collection.");
        }
        std::uniform_int_distribution<std::size_t> index(0, copy.size() - 1);
        return copy[index(generator)];
    }

    // Without a generator, a new one is made for the draw.
    template <class Range>
    static auto GetRandom(const Range& items) {
        std::mt19937 generator{std::random_device{}()};
        return GetRandom(items, generator);
    }
};

} // namespace Jyr::Plugins
