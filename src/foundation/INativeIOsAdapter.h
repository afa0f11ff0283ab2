#pragma once
// The native device log that every Logger line is also handed to.

#include <exception>
#include <string_view>

namespace Talvorin {

class INativeIOsAdapter {
public:
    virtual ~INativeIOsAdapter() = default;
    virtual void LogToDevice(std::string_view message) = 0;
    // Exceptions reach the device log as the object itself, not its text.
    virtual void LogToDevice(const std::exception& exception) = 0;
};

// The adapter of platforms without a native device log.
class NullNativeIOsAdapter final : public INativeIOsAdapter {
public:
    void LogToDevice(std::string_view) override {}
    void LogToDevice(const std::exception&) override {}
};

} // namespace Talvorin
