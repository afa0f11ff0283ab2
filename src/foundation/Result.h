#pragma once
// Either a result or an error; every backend operation hands one back.

#include <optional>
#include <utility>

namespace Talvorin {

template <class TResult, class TError>
struct [[nodiscard]] Result {
    TResult result{};
    std::optional<TError> error;

    Result() = default;
    explicit Result(TResult value) : result(std::move(value)) {}

    bool IsError() const { return error.has_value(); }

    static Result FromResult(TResult value) { return Result(std::move(value)); }

    static Result FromError(TError value) {
        Result r;
        r.error = std::move(value);
        return r;
    }

    // A missing error gives a value that is not an error.
    static Result FromError(std::optional<TError> value) {
        Result r;
        r.error = std::move(value);
        return r;
    }
};

} // namespace Talvorin
