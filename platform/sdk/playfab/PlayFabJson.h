#pragma once
// Member-by-member JSON for the generated models: absent optionals and empty collections are
// left out, absent or null members leave the field at its default.

#include "runtime/DateTime.h"

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace PlayFab::Json {

// The service's time text: UTC with milliseconds.
std::string WriteDateTime(const Runtime::DateTime& value);
// Throws std::invalid_argument for a text that is not a date-time.
Runtime::DateTime ReadDateTime(const nlohmann::json& value);

template <class T>
void Write(nlohmann::json& j, const char* key, const T& value) {
    j[key] = value;
}

inline void Write(nlohmann::json& j, const char* key, const Runtime::DateTime& value) { j[key] = WriteDateTime(value); }

inline void Write(nlohmann::json& j, const char* key, const nlohmann::json& value) {
    if (!value.is_null())
        j[key] = value;
}

template <class T>
void Write(nlohmann::json& j, const char* key, const std::optional<T>& value) {
    if (value)
        Write(j, key, *value);
}

template <class T>
void Write(nlohmann::json& j, const char* key, const std::vector<T>& value) {
    if (!value.empty())
        j[key] = value;
}

template <class T>
void Write(nlohmann::json& j, const char* key, const std::map<std::string, T>& value) {
    if (!value.empty())
        j[key] = value;
}

inline const nlohmann::json* Member(const nlohmann::json& j, const char* key) {
    if (!j.is_object())
        return nullptr;
    auto it = j.find(key);
    return it == j.end() || it->is_null() ? nullptr : &*it;
}

template <class T>
void ReadValue(const nlohmann::json& j, T& value) {
    value = j.get<T>();
}

inline void ReadValue(const nlohmann::json& j, Runtime::DateTime& value) { value = ReadDateTime(j); }

inline void ReadValue(const nlohmann::json& j, nlohmann::json& value) { value = j; }

template <class T>
void ReadValue(const nlohmann::json& j, std::optional<T>& value) {
    T inner{};
    ReadValue(j, inner);
    value = std::move(inner);
}

template <class T>
void Read(const nlohmann::json& j, const char* key, T& value) {
    if (const auto* member = Member(j, key))
        ReadValue(*member, value);
}

} // namespace PlayFab::Json
