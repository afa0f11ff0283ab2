/*
 * Expands composite format strings and turns each argument into text. FormatInto scans the format
 * once, copying literal text and doubled braces; at an item, ParseItem splits it into index,
 * alignment and format, FormatArg::ToString renders the argument and Align pads it. TryFormatList
 * and FormatList share this path and differ only in the strict flag, which decides whether a
 * malformed item ends the work or is copied.
 */
#include "runtime/Format.h"

#include "runtime/Utf16.h"

namespace Runtime {

std::string FormatArg::ToString(std::string_view format) const {
    switch (mKind) {
    case Kind::Signed: return Number::ToString(mSigned, format, mWidth);
    case Kind::Unsigned: return Number::ToString(mUnsigned, format, mWidth);
    case Kind::Double: return Number::ToString(mDouble, format);
    // The value was widened from float, so casting back is exact and selects the float overload.
    case Kind::Float: return Number::ToString(static_cast<float>(mDouble), format);
    case Kind::Text: return std::string(mText);
    case Kind::Char: return std::string(1, mChar);
    case Kind::Enum:
        // Only a format starting with D or X shows an enumeration as a number; with others, and
        // with none, it shows its name.
        if (!format.empty() && std::string_view("DdXx").find(format[0]) != std::string_view::npos) {
            // Hex without a width shows every digit of the underlying type.
            std::string numeric(format);
            // Two hex digits per byte: a 4-byte enumeration turns "X" into "X8".
            if (numeric.size() == 1 && (numeric[0] == 'X' || numeric[0] == 'x')) {
                numeric += std::to_string(mWidth * 2);
            }
            return mUnsignedEnum ? Number::ToString(mUnsigned, numeric, mWidth)
                                 : Number::ToString(mSigned, numeric, mWidth);
        }
        return mName;
    case Kind::Object: return mThunk(mObject, format);
    }
    return {};
}

namespace {

// The format view points into the format string being scanned, so an Item must not outlive it.
struct Item {
    std::size_t index = 0;
    int alignment = 0;
    std::string_view format;
    std::size_t end = 0; // one past the closing brace
};

// Needs at least one digit. Checking the limit after every digit stops long digit runs well before
// value could overflow.
bool ReadInt(std::string_view s, std::size_t& i, long long& value, long long limit) {
    std::size_t start = i;
    value = 0;
    while (i < s.size() && Ascii::IsDigit(s[i])) {
        value = value * 10 + (s[i] - '0');
        if (value > limit) {
            return false;
        }
        ++i;
    }
    return i > start;
}

void SkipSpaces(std::string_view s, std::size_t& i) {
    while (i < s.size() && s[i] == ' ') {
        ++i;
    }
}

// Parses the item whose '{' is at `open`; false when it is malformed.
bool ParseItem(std::string_view s, std::size_t open, Item& item) {
    // For "{0,-5:X2}" this gives index 0, alignment -5, format "X2" and end 9. Spaces may follow
    // the index, the comma and the width, but "{ 0}" is malformed.
    std::size_t i = open + 1;
    long long index = 0;
    if (!ReadInt(s, i, index, 1'000'000)) {
        return false;
    }
    item.index = static_cast<std::size_t>(index);
    SkipSpaces(s, i);
    if (i < s.size() && s[i] == ',') {
        ++i;
        SkipSpaces(s, i);
        bool negative = i < s.size() && s[i] == '-';
        if (negative) {
            ++i;
        }
        long long width = 0;
        if (!ReadInt(s, i, width, 1'000'000)) {
            return false;
        }
        item.alignment = static_cast<int>(negative ? -width : width);
        SkipSpaces(s, i);
    }
    if (i < s.size() && s[i] == ':') {
        // The format runs to the next brace, so it cannot contain braces itself, not even doubled
        // ones.
        std::size_t close = s.find_first_of("{}", i + 1);
        if (close == std::string_view::npos || s[close] == '{') {
            return false;
        }
        item.format = s.substr(i + 1, close - i - 1);
        i = close;
    }
    if (i >= s.size() || s[i] != '}') {
        return false;
    }
    item.end = i + 1;
    return true;
}

// A positive alignment pads on the left, a negative one on the right: "ab" becomes "   ab" with 5
// and "ab   " with -5. Text that is already wide enough is never cut.
void Align(std::string& out, std::string text, int alignment) {
    int width = alignment < 0 ? -alignment : alignment;
    // Width is counted by Utf16::Length instead of bytes, which matters for text outside ASCII.
    auto length = static_cast<int>(Utf16::Length(text));
    if (length >= width) {
        out += text;
    } else if (alignment > 0) {
        out.append(static_cast<std::size_t>(width - length), ' ');
        out += text;
    } else {
        out += text;
        out.append(static_cast<std::size_t>(width - length), ' ');
    }
}

// Formats into out; returns false at the first malformed item when strict.
bool FormatInto(std::string& out, std::string_view format, std::span<const FormatArg> args, bool strict) {
    for (std::size_t i = 0; i < format.size();) {
        char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            if (strict) {
                return false;
            }
            out += c;
            ++i;
            continue;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        // Doubled braces are tested before items, so "{{0}}" gives "{0}" and uses no argument.
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        Item item;
        if (!ParseItem(format, i, item) || item.index >= args.size()) {
            if (strict) {
                return false;
            }
            // Only the brace is copied and scanning resumes right after it, so a valid item
            // further inside still expands: "{0:{1}}" with "b" as argument 1 gives "{0:b}".
            out += c;
            ++i;
            continue;
        }
        Align(out, args[item.index].ToString(item.format), item.alignment);
        i = item.end;
    }
    return true;
}

} // namespace

std::optional<std::string> TryFormatList(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    // On failure out may already hold the text before the bad item; it is dropped here.
    if (!FormatInto(out, format, args, true)) {
        return std::nullopt;
    }
    return out;
}

std::string FormatList(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    FormatInto(out, format, args, false);
    return out;
}

} // namespace Runtime
