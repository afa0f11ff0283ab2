#pragma once
// The JSON front for records and backend texts. A failed conversion is logged and yields
// nothing; a text that is not JSON at all raises JsonParseError to the caller.

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>

#include "foundation/JsonConvert.h"

namespace Talvorin {

class JsonParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Serializer {
public:
    template <class T>
    static std::optional<std::string> Serialize(const T& value, bool pretty) {
        try {
            return Dump(JsonConvert::ToJson(value), pretty);
        } catch (const std::exception& e) {
            LogSerializeFailure(e.what());
            return std::nullopt;
        }
    }

    // An empty text or JSON null yields nothing, without a log line, as the managed reader does.
    template <class T>
    static std::optional<T> Deserialize(std::string_view text) {
        if (IsBlank(text)) {
            return std::nullopt;
        }
        JsonValue tree = Parse(text);
        if (tree.is_null()) {
            return std::nullopt;
        }
        try {
            T value{};
            JsonConvert::Read(tree, value);
            RunProcessors(typeid(T), &value);
            return value;
        } catch (const std::exception& e) {
            LogDeserializeFailure(e.what());
            return std::nullopt;
        }
    }

    // Runs after every successful read of a T (before it is handed back); a processor that
    // throws turns the read into a failed conversion.
    template <class T>
    static void AddAfterReadProcessor(std::function<void(T&)> processor) {
        AddProcessor(typeid(T), [p = std::move(processor)](void* value) { p(*static_cast<T*>(value)); });
    }

    // Raises JsonParseError when the text is not JSON.
    static JsonValue Parse(std::string_view text);
    static std::string Dump(const JsonValue& tree, bool pretty);

private:
    static bool IsBlank(std::string_view text);
    static void LogSerializeFailure(std::string_view message);
    static void LogDeserializeFailure(std::string_view message);
    static void AddProcessor(std::type_index type, std::function<void(void*)> processor);
    static void RunProcessors(std::type_index type, void* value);
};

} // namespace Talvorin
