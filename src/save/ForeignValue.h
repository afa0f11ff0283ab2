#pragma once
// A saved value whose type belongs to a feature that is not part of the save layer (the board
// game's characters and places, its whole saved state). It keeps the JSON it was read from and
// writes it back unchanged, so a record passes through the save layer without losing anything.

#include <utility>

#include "foundation/JsonConvert.h"
#include "save/TolerantEnum.h"

namespace Talvorin {

class ForeignValue {
public:
    ForeignValue() = default;
    explicit ForeignValue(JsonValue value) : mValue(std::move(value)) {}

    const JsonValue& Json() const { return mValue; }
    JsonValue& Json() { return mValue; }

    bool operator==(const ForeignValue& other) const { return mValue == other.mValue; }
    std::string ToString() const { return mValue.is_string() ? mValue.get<std::string>() : mValue.dump(); }

private:
    JsonValue mValue;
};

template <>
struct JsonConverter<ForeignValue> {
    static void Write(const ForeignValue& value, JsonValue& out) { out = value.Json(); }
    static void Read(const JsonValue& in, ForeignValue& value) { value.Json() = in; }
};

// An enumeration of another layer read leniently: an unknown member name keeps the fallback.
template <class E, E Fallback>
struct TolerantField {
    E value = Fallback;
    TolerantField() = default;
    TolerantField(E v) : value(v) {} // NOLINT: reads like the enumeration itself
    operator E() const { return value; }
};

template <class E, E Fallback>
struct JsonConverter<TolerantField<E, Fallback>> {
    static void Write(const TolerantField<E, Fallback>& field, JsonValue& out) {
        TolerantEnumConverter<E, Fallback>::Write(field.value, out);
    }
    static void Read(const JsonValue& in, TolerantField<E, Fallback>& field) {
        TolerantEnumConverter<E, Fallback>::Read(in, field.value);
    }
};

} // namespace Talvorin
