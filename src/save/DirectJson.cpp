/*
 * Holds the non-template half of the direct JSON path: functions that append one value to a
 * string, and a Reader that moves through a text once from front to back. The token methods skip
 * leading white space, take their token and leave mPos just behind it, so they can be chained in
 * document order. Values or input outside the plain form throw NotPlain without rewinding the
 * reader or trimming the output.
 */
#include "save/DirectJson.h"

#include "runtime/JsonSyntax.h"

namespace Talvorin::DirectJson {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The JSON number grammar, which the standard conversions are looser than.
bool IsJsonNumber(std::string_view t) {
    bool integral = true;
    // NumberLength has to cover the whole token, so 1-2, which NumberToken collects in one go, is
    // refused instead of being read as 1.
    const std::size_t length = Runtime::JsonSyntax::NumberLength(t, integral);
    return length > 0 && length == t.size();
}

bool IsNumberChar(char c) { return IsDigit(c) || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'; }

} // namespace

void WriteString(std::string& out, std::string_view text) {
    // The whole text is checked before the first append, so a refusal here leaves out as it was.
    for (const char ch : text) {
        if (static_cast<unsigned char>(ch) >= 0x80) {
            throw NotPlain{}; // UTF-8 checking and its errors stay with the front
        }
    }
    Runtime::JsonSyntax::AppendQuoted(out, text);
}

void WriteInt(std::string& out, std::int64_t value) {
    // The longest value, -9223372036854775808, takes 20 characters, so to_chars cannot run out of
    // room. It writes no terminator, which is why the append goes by res.ptr.
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, res.ptr);
}

void WriteUnsigned(std::string& out, std::uint64_t value) {
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, res.ptr);
}

void WriteFloat(std::string& out, float value) {
    // JSON has no number form for infinity or NaN.
    if (!std::isfinite(value)) {
        throw NotPlain{};
    }
    // As the front: the shortest text of the float, printed as the double it reads as.
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    // Widening 0.1f directly would print as 0.10000000149011612. Going through its shortest text,
    // 0.1, gives the double 0.1, which prints as 0.1 again.
    double wide = 0;
    std::from_chars(buf, res.ptr, wide);
    out += JsonValue(wide).dump();
}

void Reader::SkipWs() {
    while (mPos < mText.size()) {
        char c = mText[mPos];
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t') {
            return;
        }
        ++mPos;
    }
}

// Looks at the next significant character without taking it. The end of the text throws, so
// Consume throws there too and returns false only when another character is waiting.
char Reader::Peek() {
    SkipWs();
    if (mPos >= mText.size()) {
        throw NotPlain{};
    }
    return mText[mPos];
}

void Reader::Expect(char c) {
    if (Peek() != c) {
        throw NotPlain{};
    }
    ++mPos;
}

bool Reader::Consume(char c) {
    if (Peek() == c) {
        ++mPos;
        return true;
    }
    return false;
}

// The read methods stop behind their own token, so text left over after the outermost value shows
// up only through this check.
bool Reader::AtEnd() {
    SkipWs();
    return mPos == mText.size();
}

std::string_view Reader::Key() {
    Expect('"');
    const std::size_t start = mPos;
    while (mPos < mText.size()) {
        const auto u = static_cast<unsigned char>(mText[mPos]);
        if (u == '"') {
            // The post-increment gives the length and steps over the closing quote at once: for
            // "ab" at position 0, start is 1, mPos is 3, the view has 2 characters and mPos ends
            // at 4.
            return mText.substr(start, mPos++ - start);
        }
        if (u < 0x20 || u >= 0x80 || u == '\\') {
            throw NotPlain{};
        }
        ++mPos;
    }
    throw NotPlain{};
}

std::string Reader::String() {
    Expect('"');
    std::string out;
    while (true) {
        // Runs of plain characters go in at once.
        const std::size_t start = mPos;
        while (mPos < mText.size()) {
            const auto u = static_cast<unsigned char>(mText[mPos]);
            if (u == '"' || u == '\\' || u < 0x20 || u >= 0x80) {
                break;
            }
            ++mPos;
        }
        out.append(mText.data() + start, mPos - start);
        if (mPos >= mText.size()) {
            throw NotPlain{};
        }
        const char c = mText[mPos++];
        const auto u = static_cast<unsigned char>(c);
        if (c == '"') {
            return out;
        }
        if (u < 0x20 || u >= 0x80) {
            throw NotPlain{};
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        if (mPos >= mText.size()) {
            throw NotPlain{};
        }
        // ShortEscape turns the letter after the backslash into its character; a negative result
        // means there is no such short escape.
        const int letter = Runtime::JsonSyntax::ShortEscape(mText[mPos++]);
        if (letter < 0) {
            throw NotPlain{}; // \u escapes: the front
        }
        out += char(letter);
    }
}

std::string_view Reader::NumberToken() {
    SkipWs();
    const std::size_t start = mPos;
    while (mPos < mText.size() && IsNumberChar(mText[mPos])) {
        ++mPos;
    }
    std::string_view token = mText.substr(start, mPos - start);
    if (!IsJsonNumber(token)) {
        throw NotPlain{};
    }
    return token;
}

std::int64_t Reader::Integer(std::int64_t min, std::int64_t max) {
    const auto token = NumberToken();
    std::int64_t value = 0;
    auto [p, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
    // 1.0 and 1e3 are valid JSON numbers, but the integer from_chars stops at the point or the e.
    // Then p falls short of the end and the token is refused, not cut to 1.
    if (ec != std::errc() || p != token.data() + token.size() || value < min || value > max) {
        throw NotPlain{};
    }
    return value;
}

std::uint64_t Reader::Unsigned(std::uint64_t max) {
    const auto token = NumberToken();
    std::uint64_t value = 0;
    auto [p, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
    // For an unsigned target from_chars accepts no minus sign, so -1 is refused and cannot wrap
    // round to a huge value.
    if (ec != std::errc() || p != token.data() + token.size() || value > max) {
        throw NotPlain{};
    }
    return value;
}

double Reader::Number() {
    const auto token = NumberToken();
    double value = 0;
    auto [p, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
    // A number beyond the range of double, such as 1e999, comes back with an error code.
    if (ec != std::errc() || p != token.data() + token.size()) {
        throw NotPlain{};
    }
    return value;
}

bool Reader::Bool() {
    SkipWs();
    // substr shortens itself at the end of the text, so a cut-off "tru" just compares unequal.
    if (mText.substr(mPos, 4) == "true") {
        mPos += 4;
        return true;
    }
    if (mText.substr(mPos, 5) == "false") {
        mPos += 5;
        return false;
    }
    throw NotPlain{};
}

// Steps over one value of unknown content by reading it with the same methods and dropping the
// result, so a skipped member must be in the plain form as well. The depth limit bounds the
// recursion on deeply nested input.
void Reader::Skip(int depth) {
    if (depth > 64) {
        throw NotPlain{};
    }
    const char c = Peek();
    if (c == '"') {
        String();
    } else if (c == '{') {
        ++mPos;
        if (Consume('}')) {
            return;
        }
        do {
            Key();
            Expect(':');
            Skip(depth + 1);
        } while (Consume(','));
        Expect('}');
    } else if (c == '[') {
        ++mPos;
        if (Consume(']')) {
            return;
        }
        do {
            Skip(depth + 1);
        } while (Consume(','));
        Expect(']');
    } else if (c == 't' || c == 'f') {
        Bool();
    } else {
        // Whatever is left must be a number. A null ends up here too, yields an empty token and
        // throws NotPlain.
        NumberToken();
    }
}

} // namespace Talvorin::DirectJson
