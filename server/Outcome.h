#pragma once

#include <string>
#include <utility>
#include <variant>

namespace Server {

// A value, or why there is none. Every fallible step of the service (opening the database, reading
// a fault or a seed, starting) answers one of these, so a failure cannot be dropped unseen.
template <typename T>
class [[nodiscard]] Outcome {
public:
    Outcome(T value) : mState(std::in_place_index<0>, std::move(value)) {}
    static Outcome Failure(std::string error) { return Outcome(std::in_place_index<1>, std::move(error)); }

    bool ok() const { return mState.index() == 0; }
    explicit operator bool() const { return ok(); }
    T& value() { return std::get<0>(mState); }
    const T& value() const { return std::get<0>(mState); }
    T& operator*() { return value(); }
    const T& operator*() const { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    // Empty when ok.
    const std::string& error() const {
        static const std::string kNone;
        return ok() ? kNone : std::get<1>(mState);
    }

private:
    template <std::size_t I, typename V>
    Outcome(std::in_place_index_t<I> index, V&& v) : mState(index, std::forward<V>(v)) {}

    std::variant<T, std::string> mState;
};

// Success without a value.
struct Done {};

} // namespace Server
