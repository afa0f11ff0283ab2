#pragma once

#include <stdexcept>

namespace Jyr::Plugins {

// Raised when an operation needs an element and the collection has none.
class EmptyCollectionException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Jyr::Plugins
