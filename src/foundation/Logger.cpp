/*
 * Hands each line to the engine console and then to the device adapter, each in its own guard, so
 * an exception from one does not stop the other. The device gets the same call for messages,
 * warnings and errors.
 */
#include "foundation/Logger.h"

#include "engine/core/Log.h"
#include "foundation/IosNative.h"

namespace Talvorin {
namespace {

// A failure to log never reaches the caller.
template <class Fn>
void Guarded(Fn&& fn) {
    try {
        fn();
    } catch (...) {}
}

} // namespace

void Logger::Log(std::string_view message) {
    Guarded([&] { Engine::Debug::Log(message); });
    // The adapter is fetched inside the guard, so an exception while creating it is swallowed too.
    Guarded([&] { IosNative::Adapter().LogToDevice(message); });
}

void Logger::LogWarning(std::string_view message) {
    Guarded([&] { Engine::Debug::LogWarning(message); });
    Guarded([&] { IosNative::Adapter().LogToDevice(message); });
}

void Logger::LogError(std::string_view message) {
    Guarded([&] { Engine::Debug::LogError(message); });
    Guarded([&] { IosNative::Adapter().LogToDevice(message); });
}

void Logger::LogException(const std::exception& exception) {
    Guarded([&] { Engine::Debug::LogException(exception.what()); });
    Guarded([&] { IosNative::Adapter().LogToDevice(exception); });
}

} // namespace Talvorin
