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

    // A reference the reader resolved: the place in its list of what the text names (a block
    // among the file's blocks, a character among its characters), or -1.
    std::int32_t Place() const { return std::int32_t(mPlace) - 1; }
    void SetPlace(std::uint32_t index) { mPlace = index < kNoRoom ? index + 1 : 0; }
    std::span<const SceneValue> Items() const {
        return mKind == Kind::List ? std::span<const SceneValue>(mItems, mSize) : std::span<const SceneValue>();
    }

private:
    explicit SceneValue(Kind kind) : mKind(kind) {}

    static constexpr std::uint32_t kNoRoom = (1u << 24) - 1;

    Kind mKind = Kind::Null;
    std::uint32_t mPlace : 24 = 0; // Place() + 1, in the bytes beside the kind
    std::uint32_t mSize = 0;       // a text's bytes, a list's items
    union {
        std::int64_t mInt = 0;
        double mNumber;
        const char* mText;
        const SceneValue* mItems;
    };
};
static_assert(sizeof(SceneValue) == 16, "a scene holds tens of thousands of values");

} // namespace Engine
