#pragma once
// One value of a scene file's command or handler field, or a variable's start value: a
// boolean, a number, a text or a list of those. Texts and list items live in the scene's
// store (SceneStore); a value is only a small view of them, copied freely.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Engine {

class SceneValue {
public:
    enum class Kind : std::uint8_t { Null, Bool, Int, Number, Text, List };

    SceneValue() = default;
    static SceneValue Bool(bool value) {
        SceneValue v = Int(value);
        v.mKind = Kind::Bool;
        return v;
    }
    static SceneValue Int(std::int64_t value) {
        SceneValue v(Kind::Int);
        v.mInt = value;
        return v;
    }
    static SceneValue Number(double value) {
        SceneValue v(Kind::Number);
        v.mNumber = value;
        return v;
    }
    static SceneValue Text(std::string_view value) {
        SceneValue v(Kind::Text);
        v.mText = value.data();
        v.mSize = std::uint32_t(value.size());
        return v;
    }
    static SceneValue List(std::span<const SceneValue> items) {
        SceneValue v(Kind::List);
        v.mItems = items.data();
        v.mSize = std::uint32_t(items.size());
        return v;
    }

    Kind GetKind() const { return mKind; }
    bool IsNull() const { return mKind == Kind::Null; }
    bool IsBool() const { return mKind == Kind::Bool; }
    bool IsInt() const { return mKind == Kind::Int; }
    bool IsNumber() const { return mKind == Kind::Int || mKind == Kind::Number; }
    bool IsText() const { return mKind == Kind::Text; }
    bool IsList() const { return mKind == Kind::List; }

    bool AsBool() const { return mKind == Kind::Bool && mInt != 0; }
    std::int64_t AsInt() const { return mKind == Kind::Int ? mInt : mKind == Kind::Number ? std::int64_t(mNumber) : 0; }
    double AsNumber() const { return mKind == Kind::Int ? double(mInt) : mKind == Kind::Number ? mNumber : 0.0; }
    std::string_view AsText() const {
        return mKind == Kind::Text ? std::string_view(mText, mSize) : std::string_view();
    }
    std::string AsString() const { return std::string(AsText()); }
    std::span<const SceneValue> Items() const {
        return mKind == Kind::List ? std::span<const SceneValue>(mItems, mSize) : std::span<const SceneValue>();
    }

private:
    explicit SceneValue(Kind kind) : mKind(kind) {}

    Kind mKind = Kind::Null;
    std::uint32_t mSize = 0; // a text's bytes, a list's items
    union {
        std::int64_t mInt = 0;
        double mNumber;
        const char* mText;
        const SceneValue* mItems;
    };
};

} // namespace Engine
