#pragma once

#include <ranges>

namespace Jyr::Plugins {

class NullCheckExtensions {
public:
    // The elements that are not null, in order, filtered lazily as the result is walked.
    // A destroyed engine object that is still referenced counts as present.
    template <std::ranges::viewable_range Range>
    static auto NonNulls(Range&& items) {
        return std::forward<Range>(items) | std::views::filter([](const auto& item) { return item != nullptr; });
    }
};

} // namespace Jyr::Plugins
