/*
 * Parses JSON by recursive descent into the flat node array. Parse sets a cursor over the text,
 * and Value picks String, Number, Literal or a container loop by the next character, the loop
 * calling Value again for each item. They share the cursor mAt and append nodes through Push, so
 * nodes stand in the order of the text, with a member's name directly before its value; Member
 * depends on that. A fault is recorded by Fail, and false is then passed up through every level.
 */
#include "engine/scenefile/JsonTree.h"

#include <charconv>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "runtime/JsonSyntax.h"

namespace Engine {

namespace {

// Nesting deeper than any scene needs is refused before it can exhaust the stack.
constexpr int kMaxDepth = 256;

bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

// The length of the well-formed UTF-8 sequence at `at` (a lead byte of 0x80 or more), or 0.
std::size_t Utf8Length(const unsigned char* at, const unsigned char* end) {
    const unsigned char lead = at[0];
    std::size_t length = 0;
    // These bounds hold for the second byte only; later bytes span 0x80 to 0xBF. For E0 9F 80 the
    // low bound is A0, so 9F is rejected and the result is 0.
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0; // no overlong forms
        else if (lead == 0xED)
            high = 0x9F; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F; // nothing past U+10FFFF
    } else {
        return 0;
    }
    // Tested before at[1] is read, so a sequence cut off by the end of the text gives 0 instead of
    // a read past it.
    if (std::size_t(end - at) < length)
        return 0;
    if (at[1] < low || at[1] > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (at[i] < 0x80 || at[i] > 0xBF)
            return 0;
    }
    return length;
}

// Skips string text with no quote, backslash, control character or non-ASCII byte: 16 bytes
// at a time where SSE2 is there (every x86-64), 8 at a time elsewhere.
const unsigned char* SkipPlain(const unsigned char* at, const unsigned char* end) {
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i space = _mm_set1_epi8(0x20);
    while (end - at >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        // As signed bytes, control characters and everything from 0x80 on are below a space.
        const __m128i special = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, backslash)), _mm_cmplt_epi8(bytes, space));
        // Bit i of the mask belongs to byte i, so the lowest set bit marks the first special byte:
        // a mask of 0x28 stops at `at + 3`.
        if (const int mask = _mm_movemask_epi8(special))
            return at + __builtin_ctz(unsigned(mask));
        at += 16;
    }
#endif
    constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
    // Nonzero when some byte of v is zero; XOR with a repeated quote turns each quote into such a
    // byte. A borrow can also flag a byte above a real hit, so the result says whether the word
    // has a match, not where.
    const auto zeroByte = [](std::uint64_t v) { return (v - kOnes) & ~v & kHigh; };
    while (end - at >= 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, at, sizeof word);
        if ((word & kHigh) | zeroByte(word ^ (kOnes * '"')) | zeroByte(word ^ (kOnes * '\\')) |
            ((word - kOnes * 0x20) & ~word & kHigh))
            break;
        at += 8;
    }
    // This may point at a plain byte: the word loop stops at the start of a word with a special
    // byte in it, and leaves a tail shorter than 8 bytes unread. Callers therefore test *at
    // themselves and step over plain bytes one at a time.
    return at;
}

// Encodes without checking the code, so String has to reject lone surrogates and join pairs first.
// U+00E9 takes the second branch and gives C3 A9.
void AppendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xF0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3F));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

} // namespace

bool JsonTree::Parse(std::string_view text) {
    // Only the count is reset: the chunks stay allocated and Push overwrites them. Clearing
    // mDecoded destroys the decoded strings, so text views from an earlier parse must not be used
    // after this.
    mSize = 0;
    mDecoded.clear();
    mError.clear();
    mErrorOffset = 0;
    mBegin = mAt = text.data();
    mEnd = text.data() + text.size();
    SkipSpace();
    if (!Value(0))
        return false;
    SkipSpace();
    // One root value is allowed, so `{} x` fails at offset 3.
    if (mAt != mEnd)
        return Fail(mAt, "unexpected text after the end of the document");
    return true;
}

// Accepts the same text as the escape-free path of String, but makes no node and records no error.
// A change to what either scan accepts has to be made in both.
const char* JsonTree::PlainStringEnd(const char* from, const char* stop) {
    const auto* at = reinterpret_cast<const unsigned char*>(from);
    const auto* end = reinterpret_cast<const unsigned char*>(stop);
    while (at != end) {
        at = SkipPlain(at, end);
        if (at == end || *at == '"' || *at == '\\' || *at < 0x20)
            break;
        if (*at < 0x80) {
            ++at;
            continue;
        }
        const std::size_t length = Utf8Length(at, end);
        if (!length)
            return nullptr;
        at += length;
    }
    return at != end && *at == '"' ? reinterpret_cast<const char*>(at) : nullptr;
}

// Steps from each name to its value, then past the value's whole subtree. The walk goes on after a
// match: in {"a":1,"a":2} the names are nodes 1 and 3, and the result is 4. A value's index is at
// least 2, which leaves 0 free to mean absent.
std::uint32_t JsonTree::Member(std::uint32_t object, std::string_view key) const {
    const Node& node = At(object);
    if (node.kind != Kind::Object)
        return 0;
    std::uint32_t found = 0;
    std::uint32_t at = object + 1;
    for (std::uint32_t m = 0; m < node.size; ++m) {
        // Member names differ early: length and first letter settle most comparisons.
        const Node& name = At(at);
        // The key.empty() test comes first so that neither text[0] nor key[0] is read for an empty
        // name.
        if (name.size == key.size() && (key.empty() || (name.text[0] == key[0] && name.Text() == key)))
            found = at + 1;
        at = Next(at + 1);
    }
    return found;
}

bool JsonTree::Fail(const char* at, const char* message) {
    // Counted from zero, whereas JsonTextPosition takes a count one higher than the offset it
    // reports.
    mErrorOffset = std::size_t(at - mBegin);
    mError = message;
    return false;
}

void JsonTree::SkipSpace() {
    while (mAt != mEnd && IsSpace(*mAt))
        ++mAt;
}

bool JsonTree::Literal(std::string_view word, Kind kind) {
    // The length is tested first so the view cannot reach past the end. Only the word itself is
    // matched: `truex` passes here and the caller then fails on the x.
    if (std::size_t(mEnd - mAt) < word.size() || std::string_view(mAt, word.size()) != word)
        return Fail(mAt, "invalid literal");
    mAt += word.size();
    Push().kind = kind;
    return true;
}

// Expects spaces to be skipped already, and on success leaves mAt just past the value.
bool JsonTree::Value(int depth) {
    if (mAt == mEnd)
        return Fail(mAt, "unexpected end of input");
    switch (*mAt) {
    case '"': return String();
    case 't': return Literal("true", Kind::True);
    case 'f': return Literal("false", Kind::False);
    case 'n': return Literal("null", Kind::Null);
    case '[':
    case '{': {
        // The root has depth 0, so 256 nested containers pass and the 257th is refused.
        if (depth >= kMaxDepth)
            return Fail(mAt, "nested too deeply");
        const bool object = *mAt == '{';
        const char close = object ? '}' : ']';
        const std::uint32_t index = mSize;
        // Pushed before its children so that they follow it; size and end are filled in once the
        // last child is read.
        Push().kind = object ? Kind::Object : Kind::Array;
        ++mAt;
        SkipSpace();
        std::uint32_t count = 0;
        if (mAt != mEnd && *mAt == close) {
            ++mAt;
        } else {
            while (true) {
                if (object) {
                    if (mAt == mEnd || *mAt != '"')
                        return Fail(mAt, "expected a member name in quotes");
                    // The name gets a node of its own, but count below goes up once per member,
                    // not per node.
                    if (!String())
                        return false;
                    SkipSpace();
                    if (mAt == mEnd || *mAt != ':')
                        return Fail(mAt, "expected ':' after a member name");
                    ++mAt;
                    SkipSpace();
                }
                if (!Value(depth + 1))
                    return false;
                ++count;
                SkipSpace();
                if (mAt != mEnd && *mAt == ',') {
                    // A comma demands another item: `[1,]` fails in Value on the bracket, and
                    // `{"a":1,}` fails for want of a name.
                    ++mAt;
                    SkipSpace();
                    continue;
                }
                if (mAt != mEnd && *mAt == close) {
                    ++mAt;
                    break;
                }
                return Fail(mAt, object ? "expected ',' or '}'" : "expected ',' or ']'");
            }
        }
        // mSize is now one past the last node inside. For [1,[2]] the root at index 0 gets size 2
        // and end 4.
        Node& node = Mutable(index);
        node.size = count;
        node.end = mSize;
        return true;
    }
    default:
        if (*mAt == '-' || Runtime::Ascii::IsDigit(*mAt))
            return Number();
        return Fail(mAt, "unexpected character");
    }
}

bool JsonTree::String() {
    const char* start = ++mAt; // past the opening quote
    const auto* at = reinterpret_cast<const unsigned char*>(start);
    const auto* end = reinterpret_cast<const unsigned char*>(mEnd);
    // Most strings have no escapes: they stay where they are in the text.
    while (at != end) {
        at = SkipPlain(at, end);
        if (at == end || *at == '"' || *at == '\\')
            break;
        if (*at < 0x20)
            return Fail(reinterpret_cast<const char*>(at), "control character in a string");
        if (*at < 0x80) {
            ++at;
            continue;
        }
        const std::size_t length = Utf8Length(at, end);
        if (!length)
            return Fail(reinterpret_cast<const char*>(at), "ill-formed UTF-8 in a string");
        at += length;
    }
    if (at == end)
        return Fail(mEnd, "unterminated string");
    if (*at == '"') {
        Node& node = Push();
        node.kind = Kind::String;
        node.text = start;
        node.size = std::uint32_t(reinterpret_cast<const char*>(at) - start);
        mAt = reinterpret_cast<const char*>(at) + 1;
        return true;
    }
    // The first escape ends the in-place path: the text so far is copied and the rest is decoded
    // onto it. A deque does not move its elements when it grows at the end, so nodes pointing into
    // earlier strings stay valid, even for short strings held inside the string object.
    std::string& out = mDecoded.emplace_back(start, reinterpret_cast<const char*>(at));
    while (true) {
        if (at == end)
            return Fail(mEnd, "unterminated string");
        const unsigned char c = *at;
        if (c == '"')
            break;
        if (c < 0x20)
            return Fail(reinterpret_cast<const char*>(at), "control character in a string");
        if (c >= 0x80) {
            const std::size_t length = Utf8Length(at, end);
            if (!length)
                return Fail(reinterpret_cast<const char*>(at), "ill-formed UTF-8 in a string");
            out.append(reinterpret_cast<const char*>(at), length);
            at += length;
            continue;
        }
        if (c != '\\') {
            out += char(c);
            ++at;
            continue;
        }
        const char* escape = reinterpret_cast<const char*>(at);
        if (++at == end)
            return Fail(mEnd, "unterminated string");
        if (const int letter = Runtime::JsonSyntax::ShortEscape(char(*at)); letter >= 0) {
            out += char(letter);
            ++at;
            continue;
        }
        switch (*at) {
        case 'u': {
            const auto hex4 = [&](const unsigned char* from, std::uint32_t& code) {
                if (end - from < 4)
                    return false;
                code = 0;
                for (int i = 0; i < 4; ++i) {
                    const int digit = Runtime::Ascii::HexValue(char(from[i]));
                    if (digit < 0)
                        return false;
                    code = code * 16 + std::uint32_t(digit);
                }
                return true;
            };
            std::uint32_t code = 0;
            if (!hex4(at + 1, code))
                return Fail(escape, "\\u must be followed by 4 hex digits");
            // Stops on the last hex digit, because the ++at after the switch steps past it.
            at += 4;
            if (code >= 0xDC00 && code <= 0xDFFF)
                return Fail(escape, "a low surrogate without its high surrogate");
            if (code >= 0xD800 && code <= 0xDBFF) {
                std::uint32_t low = 0;
                // The 7 bytes are the last digit of the first escape, where `at` stands, and the 6
                // of the second.
                if (end - at < 7 || at[1] != '\\' || at[2] != 'u' || !hex4(at + 3, low) || low < 0xDC00 || low > 0xDFFF)
                    return Fail(escape, "a high surrogate must be followed by a low surrogate");
                at += 6;
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
            }
            AppendUtf8(out, code);
            break;
        }
        default: return Fail(escape, "invalid escape in a string");
        }
        ++at;
    }
    Node& node = Push();
    node.kind = Kind::String;
    // Taken only when decoding is done, since appending can move the string's buffer.
    node.text = out.data();
    node.size = std::uint32_t(out.size());
    mAt = reinterpret_cast<const char*>(at) + 1;
    return true;
}

bool JsonTree::Number() {
    const char* start = mAt;
    bool integral = true;
    const std::size_t length = Runtime::JsonSyntax::NumberLength({start, std::size_t(mEnd - start)}, integral);
    if (length == 0)
        return Fail(start, "malformed number");
    const char* end = start + length;
    Node& node = Push();
    if (integral) {
        std::int64_t value = 0;
        // An integer too large for 64 bits falls through and is read as a double:
        // 9223372036854775808 becomes a Number node, not an Integer.
        if (std::from_chars(start, end, value).ec == std::errc{}) {
            node.kind = Kind::Integer;
            node.integer = value;
            mAt = end;
            return true;
        }
    }
    double value = 0;
    if (std::from_chars(start, end, value).ec != std::errc{}) {
        // Takes back the node pushed above, so a literal such as 1e400 leaves none behind.
        --mSize;
        return Fail(start, "number out of range");
    }
    node.kind = Kind::Number;
    node.number = value;
    mAt = end;
    return true;
}

} // namespace Engine
