#pragma once
// The value of a file, archive or image operation: what it produced, or why it failed.

#include <optional>
#include <string>
#include <utility>

namespace Engine {

template <typename T>
class [[nodiscard]] IoResult {
public:
    IoResult(T value) : mValue(std::move(value)) {}
    static IoResult Failure(std::string error) { return IoResult(std::move(error), 0); }

    bool ok() const { return mValue.has_value(); }
    explicit operator bool() const { return ok(); }
    const std::string& error() const { return mError; }

    T& value() & { return *mValue; }
    const T& value() const& { return *mValue; }
    T&& value() && { return std::move(*mValue); }
    T& operator*() & { return *mValue; }
    const T& operator*() const& { return *mValue; }
    T* operator->() { return &*mValue; }
    const T* operator->() const { return &*mValue; }

private:
    IoResult(std::string error, int) : mError(std::move(error)) {}
    std::optional<T> mValue;
    std::string mError;
};

// Success or an error text, for operations that produce nothing.
class [[nodiscard]] IoStatus {
public:
    static IoStatus Success() { return IoStatus(); }
    static IoStatus Failure(std::string error) {
        IoStatus s;
        s.mFailed = true;
        s.mError = std::move(error);
        return s;
    }
    bool ok() const { return !mFailed; }
    explicit operator bool() const { return ok(); }
    const std::string& error() const { return mError; }

private:
    bool mFailed = false;
    std::string mError;
};

} // namespace Engine
