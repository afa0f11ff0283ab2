/*
 * Changes the case of UTF-8 text by decoding it to code points, mapping them one by one and
 * encoding the result again. The mappings are fixed ranges and offsets with no locale lookup, and
 * one code point always gives one code point, so 0xDF has no upper form here. Title casing uses
 * the same mappings plus a letter test that finds where words begin and end.
 */
#include "runtime/TextInfo.h"

#include "runtime/Utf16.h"

#include <utf8.h>

#include <iterator>
#include <vector>

namespace Runtime {

namespace {

bool Between(char32_t c, char32_t first, char32_t last) { return c >= first && c <= last; }

// Blocks where upper and lower case alternate: `upperParity` is the parity of the upper form.
struct PairRange {
    // Both ends are inclusive. A range must start on an upper form and end on a lower one, so that
    // the step of one in ToUpper and ToLower stays inside it.
    char32_t first, last;
    char32_t upperParity;
};

// The gaps are deliberate: 0x130, 0x131 and 0x178 break the alternation and are handled by the
// switches below, while 0x138 and 0x149 have no partner.
constexpr PairRange kPairRanges[] = {
    {0x100, 0x12F, 0}, {0x132, 0x137, 0}, {0x139, 0x148, 1},   {0x14A, 0x177, 0},   {0x179, 0x17E, 1},
    {0x460, 0x481, 0}, {0x48A, 0x4BF, 0}, {0x1E00, 0x1E95, 0}, {0x1EA0, 0x1EFF, 0},
};

std::vector<char32_t> Decode(std::string_view text) {
    // Must come first: the unchecked decoder does no validation and could read past the end on a
    // truncated sequence.
    std::string clean = Utf16::Sanitize(text);
    std::vector<char32_t> out;
    out.reserve(clean.size());
    for (auto it = clean.begin(); it != clean.end();) {
        out.push_back(static_cast<char32_t>(utf8::unchecked::next(it)));
    }
    return out;
}

void Append(std::string& out, char32_t c) {
    utf8::unchecked::append(static_cast<std::uint32_t>(c), std::back_inserter(out));
}

template <typename Map>
std::string MapAll(std::string_view text, Map map) {
    std::string out;
    // Only an estimate, since a mapping can change the encoded length: 0x131 takes two bytes and
    // its upper form 'I' takes one.
    out.reserve(text.size());
    for (char32_t c : Decode(text)) {
        Append(out, map(c));
    }
    return out;
}

bool IsLetter(char32_t c) {
    if (c < 0x80) {
        return Between(c, 'A', 'Z') || Between(c, 'a', 'z');
    }
    // Includes scripts without case, such as CJK, because they still form words. The
    // multiplication and division signs 0xD7 and 0xF7 are left out.
    return c == 0xAA || c == 0xB5 || c == 0xBA || Between(c, 0xC0, 0xD6) || Between(c, 0xD8, 0xF6) ||
           Between(c, 0xF8, 0x2C1) || Between(c, 0x2C6, 0x2D1) || Between(c, 0x2E0, 0x2E4) ||
           (Between(c, 0x370, 0x3FF) && c != 0x375 && c != 0x37E && c != 0x384 && c != 0x385 && c != 0x387 &&
            c != 0x3F6) ||
           Between(c, 0x400, 0x481) || Between(c, 0x48A, 0x52F) || Between(c, 0x531, 0x556) ||
           Between(c, 0x561, 0x587) || Between(c, 0x5D0, 0x5EA) || Between(c, 0x620, 0x64A) ||
           Between(c, 0x1E00, 0x1FBC) || Between(c, 0x3041, 0x3096) || Between(c, 0x30A1, 0x30FA) ||
           Between(c, 0x3400, 0x4DBF) || Between(c, 0x4E00, 0x9FFF) || Between(c, 0xAC00, 0xD7A3) ||
           Between(c, 0xFF21, 0xFF3A) || Between(c, 0xFF41, 0xFF5A);
}

// Digits, other numbers, combining marks and connector punctuation continue a word.
bool IsWordPart(char32_t c) {
    return Between(c, '0', '9') || c == '_' || c == 0xB2 || c == 0xB3 || c == 0xB9 || Between(c, 0xBC, 0xBE) ||
           Between(c, 0x300, 0x36F) || Between(c, 0x483, 0x489) || Between(c, 0x2070, 0x209F) ||
           Between(c, 0xFF10, 0xFF19) || c == 0xFF3F || c == 0x203F || c == 0x2040;
}

// A letter is lower case when it has a different upper form; the three listed code points are
// lower case but ToUpper returns them unchanged.
bool IsLowerCaseLetter(char32_t c) { return TextInfo::ToUpper(c) != c || c == 0xDF || c == 0x138 || c == 0x149; }

} // namespace

char32_t TextInfo::ToUpper(char32_t c) {
    if (c < 0x80) {
        return Between(c, 'a', 'z') ? c - 32 : c;
    }
    // 0xF7 is the division sign. 0x3C2, the final sigma, is skipped because 32 less gives no
    // letter; the switch sends it to 0x3A3.
    if ((Between(c, 0xE0, 0xFE) && c != 0xF7) || Between(c, 0x3B1, 0x3C1) || Between(c, 0x3C3, 0x3CB) ||
        Between(c, 0x430, 0x44F) || Between(c, 0xFF41, 0xFF5A)) {
        return c - 32;
    }
    // Some of these go one way: 0x17F becomes 'S', which lowers to 's', so lowering an upper-cased
    // text need not restore it.
    switch (c) {
    case 0xFF: return 0x178;
    case 0xB5: return 0x39C;
    case 0x131: return 'I';
    case 0x17F: return 'S';
    case 0x3C2: return 0x3A3;
    case 0x3AC: return 0x386;
    case 0x3CC: return 0x38C;
    case 0x3CD: return 0x38E;
    case 0x3CE: return 0x38F;
    default: break;
    }
    if (Between(c, 0x3AD, 0x3AF)) {
        return c - 37;
    }
    if (Between(c, 0x450, 0x45F)) {
        return c - 80;
    }
    for (const auto& range : kPairRanges) {
        // With an upper parity of 0, 0x101 is odd and becomes 0x100, while 0x100 itself is already
        // upper and falls through.
        if (Between(c, range.first, range.last) && c % 2 != range.upperParity) {
            return c - 1;
        }
    }
    return c;
}

char32_t TextInfo::ToLower(char32_t c) {
    if (c < 0x80) {
        return Between(c, 'A', 'Z') ? c + 32 : c;
    }
    if ((Between(c, 0xC0, 0xDE) && c != 0xD7) || Between(c, 0x391, 0x3A1) || Between(c, 0x3A3, 0x3AB) ||
        Between(c, 0x410, 0x42F) || Between(c, 0xFF21, 0xFF3A)) {
        return c + 32;
    }
    // 0x130 lowers to a plain 'i', whose upper form is 'I', so this pair doesn't round-trip.
    switch (c) {
    case 0x178: return 0xFF;
    case 0x130: return 'i';
    case 0x386: return 0x3AC;
    case 0x38C: return 0x3CC;
    case 0x38E: return 0x3CD;
    case 0x38F: return 0x3CE;
    default: break;
    }
    if (Between(c, 0x388, 0x38A)) {
        return c + 37;
    }
    if (Between(c, 0x400, 0x40F)) {
        return c + 80;
    }
    for (const auto& range : kPairRanges) {
        if (Between(c, range.first, range.last) && c % 2 == range.upperParity) {
            return c + 1;
        }
    }
    return c;
}

std::string TextInfo::ToLower(std::string_view text) {
    return MapAll(text, [](char32_t c) { return ToLower(c); });
}

std::string TextInfo::ToUpper(std::string_view text) {
    return MapAll(text, [](char32_t c) { return ToUpper(c); });
}

std::string TextInfo::ToTitleCase(std::string_view text) {
    // Decoded as a whole because the case of a word's second letter depends on letters that come
    // later in it.
    std::vector<char32_t> chars = Decode(text);
    std::string out;
    out.reserve(text.size());
    auto appendRun = [&](std::size_t from, std::size_t to, bool lower) {
        for (std::size_t k = from; k < to; ++k) {
            Append(out, lower ? ToLower(chars[k]) : chars[k]);
        }
    };
    std::size_t i = 0;
    while (i < chars.size()) {
        // Only a letter starts a word, so a leading digit is copied and the letter after it is
        // capitalised: "3rd" becomes "3Rd".
        if (!IsLetter(chars[i])) {
            Append(out, chars[i++]);
            continue;
        }
        // A word: its first letter upper case; the rest lower case unless no letter in it is.
        bool hasLowerCase = IsLowerCaseLetter(chars[i]);
        Append(out, ToUpper(chars[i++]));
        // The rest of the word is held back as a run until its end shows whether a lower-case
        // letter occurs: "NASA" stays, "nASA" becomes "Nasa".
        std::size_t runStart = i;
        while (i < chars.size()) {
            char32_t c = chars[i];
            if (IsLetter(c)) {
                hasLowerCase = hasLowerCase || IsLowerCaseLetter(c);
                ++i;
            } else if (c == '\'') {
                ++i;
                // An apostrophe settles the run before it, and what follows is always lowered:
                // "DON'T" becomes "DON't" and "O'NEIL" becomes "O'neil".
                appendRun(runStart, i, hasLowerCase);
                runStart = i;
                hasLowerCase = true;
            } else if (IsWordPart(c)) {
                ++i;
            } else {
                break;
            }
        }
        appendRun(runStart, i, hasLowerCase);
    }
    return out;
}

} // namespace Runtime
