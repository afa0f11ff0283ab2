#pragma once

#include <cstdint>
#include <optional>

#include "save/MenuChoiceType.h"

namespace Talvorin {

// What a slot asks of its route's catalogue record: the ending a book belongs to, none when
// the route has no such book.
class IRouteBooks {
public:
    virtual ~IRouteBooks() = default;
    virtual std::optional<MenuChoiceType> GetBookEndingType(std::int32_t bookIndex) const = 0;
};

} // namespace Talvorin
