#pragma once
// Enumerations in saved records read an unknown member name (a newer client's, a typo in a
// hand-edited record) as a fallback member with a warning instead of failing the whole
// record: one odd value must not cost the player the rest of their progress.

#include <charconv>
#include <limits>
#include <string>
#include <type_traits>

#include "foundation/JsonConvert.h"
#include "foundation/Logger.h"
#include "runtime/Enum.h"

namespace Talvorin {

template <class E, E Fallback>
struct TolerantEnumConverter {
    static void Write(const E& value, JsonValue& out) {
        std::string name = Runtime::EnumToString(value);
        if (!name.empty() && (Runtime::Ascii::IsDigit(name[0]) || name[0] == '-')) {
            out = static_cast<std::underlying_type_t<E>>(value);
        } else {
            out = std::move(name);
        }
    }

    static void Read(const JsonValue& in, E& value) {
        using U = std::underlying_type_t<E>;
        if (in.is_string()) {
            if (!Runtime::TryParseEnum(in.get<std::string>(), value, true)) {
                Logger::LogWarning("Unknown enumeration name in saved data: " + in.get<std::string>());
                value = Fallback;
            }
            return;
        }
        if (in.is_number_integer()) {
            auto n = in.get<std::int64_t>();
            if (n >= std::numeric_limits<U>::min() && n <= std::numeric_limits<U>::max()) {
                value = static_cast<E>(n);
                return;
            }
        }
        if (!in.is_null()) {
            Logger::LogWarning("Unreadable enumeration value in saved data: " + JsonConvert::Describe(in));
        }
        value = Fallback;
    }
};

} // namespace Talvorin

#define MIRELO_TOLERANT_ENUM(Type, Fallback)                                                                           \
    template <>                                                                                                        \
    struct JsonConverter<Type> : TolerantEnumConverter<Type, Fallback> {};
