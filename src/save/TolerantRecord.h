#pragma once
// A saved record read member by member: a member of the wrong type reads fresh, with a logged
// error, instead of failing the record it sits in. Board-game members come from any client
// version and from the backend; one bad value must not cost the player the app record.

#include <string>

#include "foundation/Fields.h"
#include "foundation/JsonConvert.h"
#include "foundation/Logger.h"

namespace Talvorin {

template <class T>
struct TolerantRecordConverter {
    static void Write(const T& value, JsonValue& out) {
        out = JsonValue::object();
        VisitFields(value, [&out](const char* name, const auto& field) {
            JsonValue member;
            JsonConvert::Write(field, member);
            out[name] = std::move(member);
        });
    }

    static void Read(const JsonValue& in, T& value) {
        value = T{};
        if (!in.is_object()) {
            if (!in.is_null()) {
                Logger::LogError("Unreadable " + std::string(T::kRecordName) +
                                 " in saved data, read fresh: " + JsonConvert::Describe(in));
            }
            return;
        }
        VisitFields(value, [&in](const char* name, auto& field) {
            auto it = in.find(name);
            if (it == in.end()) {
                return;
            }
            auto read = field;
            try {
                JsonConvert::Read(*it, read);
                field = std::move(read);
            } catch (const std::exception& e) {
                Logger::LogError(std::string(T::kRecordName) + "." + name +
                                 " unreadable in saved data, read fresh: " + e.what());
            }
        });
        if constexpr (requires(T & t) { t.OnDeserialized(); }) {
            value.OnDeserialized();
        }
    }
};

} // namespace Talvorin

#define MIRELO_TOLERANT_RECORD(Type)                                                                                   \
    template <>                                                                                                        \
    struct JsonConverter<Type> : TolerantRecordConverter<Type> {};
