/*
 * Turns integers, floating-point values and booleans into text under standard or custom formats,
 * and reads such text back. Formatting a finite value first converts it to a Decimal, a sign with
 * decimal digits and a scale, so rounding and digit placement are plain string work.
 * CommonStandard gets the first try at the format; what it declines goes on to IntegerText or
 * FloatingText, which handle the remaining letters and hand patterns to CustomText. Rounding has
 * to come before any exponent, sign or section is settled, since a carry or a result of zero
 * changes them. Parsing takes its own path, through SplitSign and then ParseMagnitude or
 * ParseFloating.
 */
#include "runtime/Number.h"

#include "runtime/Ascii.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <system_error>
#include <vector>

namespace Runtime {

namespace {

// Significant digits kept before a custom pattern is applied. Rounding to 15 hides binary noise:
// 0.30000000000000004 under "0.0################" is written as 0.3.
constexpr int kDoubleCustomPrecision = 15;
constexpr int kFloatCustomPrecision = 7;
// Smallest width GeneralText is given for shortest text: a double stays in plain notation up to 15
// integral digits, a float up to 7.
constexpr int kDoubleGeneralDigits = 15;
constexpr int kFloatGeneralDigits = 7;
// Three bytes in UTF-8, so Analyze has to match and skip it as a unit rather than by character.
constexpr std::string_view kPerMille = "\xE2\x80\xB0";

// value = 0.d1d2d3... * 10^scale; digits carry no leading or trailing zeros.
struct Decimal {
    bool negative = false;
    // 1234.5 is "12345" with scale 4, and 0.05 is "5" with scale -1. Zero is the empty string.
    std::string digits;
    int scale = 0;

    // Reliable only after Normalize, since digits such as "00" would still count as a nonzero
    // value.
    bool IsZero() const { return digits.empty(); }
};

// Restores the form the other helpers rely on. A dropped leading zero lowers the scale, while a
// dropped trailing zero leaves it alone because the point sits before the first digit: "00120"
// with scale 5 becomes "12" with scale 3, still 120.
void Normalize(Decimal& d) {
    std::size_t lead = d.digits.find_first_not_of('0');
    if (lead == std::string::npos) {
        d.digits.clear();
        d.scale = 0;
        return;
    }
    d.digits.erase(0, lead);
    d.scale -= static_cast<int>(lead);
    while (!d.digits.empty() && d.digits.back() == '0') {
        d.digits.pop_back();
    }
}

// Keeps `count` significant digits, rounding half away from zero.
void RoundTo(Decimal& d, int count) {
    if (count < 0) {
        count = 0;
    }
    // Short values are not padded; DigitAt supplies the missing zeros when the text is written.
    if (static_cast<int>(d.digits.size()) <= count) {
        return;
    }
    // The first dropped digit alone decides, which is enough for rounding half away from zero. It
    // must be read before resize removes it.
    bool up = d.digits[static_cast<std::size_t>(count)] >= '5';
    d.digits.resize(static_cast<std::size_t>(count));
    if (up) {
        int i = count - 1;
        while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') {
            d.digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        // The carry ran through every kept digit, so the number gains a place: 9.99 to two digits
        // goes from "99" to "00", then "100" with scale 2, which Normalize trims to "1", meaning
        // 10.
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.scale;
        } else {
            ++d.digits[static_cast<std::size_t>(i)];
        }
    }
    Normalize(d);
}

// The scale is the digit count before trimming, so 1200 becomes "12" with scale 4. Zero ends up
// with no digits and scale 0.
Decimal FromUnsigned(std::uint64_t magnitude, bool negative) {
    Decimal d;
    d.negative = negative;
    d.digits = std::to_string(magnitude);
    d.scale = static_cast<int>(d.digits.size());
    Normalize(d);
    return d;
}

// Parses the scientific text of to_chars ("d.ddde+XX").
Decimal FromScientific(std::string_view text, bool negative) {
    Decimal d;
    d.negative = negative;
    std::size_t e = text.find('e');
    // Skips the decimal point, so "1.5e+02" yields the digits "15".
    for (char c : text.substr(0, e)) {
        if (Ascii::IsDigit(c)) {
            d.digits += c;
        }
    }
    int exponent = 0;
    // from_chars accepts a minus sign but not a plus, so only the plus is stepped over.
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);
    // The text has one digit before its point and Decimal has none, hence the extra one: 1.5e+02
    // gets scale 3, that is 0.15 * 10^3.
    d.scale = exponent + 1;
    Normalize(d);
    return d;
}

// Takes the fewest digits that read back as the same value. A float must be narrowed again first:
// 0.1f widened to double would otherwise show digits such as 0.10000000149011612. The value must
// be finite, and signbit keeps the sign of negative zero.
Decimal ShortestDigits(double value, bool isFloat) {
    char buffer[64];
    double magnitude = std::fabs(value);
    std::to_chars_result r =
        isFloat ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(magnitude),
                                std::chars_format::scientific)
                : std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
    return FromScientific(std::string_view(buffer, static_cast<std::size_t>(r.ptr - buffer)), std::signbit(value));
}

// The exact binary value to 41 significant digits, enough to round anywhere a format asks.
Decimal ExactDigits(double value) {
    char buffer[96];
    // Precision 40 counts the digits after the point. The longest result, with a point and a
    // three-digit negative exponent, is 47 characters and fits the buffer.
    auto r = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 40);
    return FromScientific(std::string_view(buffer, static_cast<std::size_t>(r.ptr - buffer)), std::signbit(value));
}

// Pads the exponent with zeros to minDigits but never cuts it: 5 with width 3 and a plus gives
// "E+005". A negative exponent gets its minus whatever plusSign says.
void AppendExponent(std::string& out, int exponent, char letter, int minDigits, bool plusSign) {
    out += letter;
    if (exponent < 0) {
        out += '-';
        exponent = -exponent;
    } else if (plusSign) {
        out += '+';
    }
    std::string digits = std::to_string(exponent);
    if (static_cast<int>(digits.size()) < minDigits) {
        out.append(static_cast<std::size_t>(minDigits) - digits.size(), '0');
    }
    out += digits;
}

// Positions outside the stored digits read as zero on both sides. For 0.05, with scale -1, the
// first decimal is index -1 and gives '0', the second is index 0 and gives '5'.
char DigitAt(const Decimal& d, int index) {
    return index >= 0 && index < static_cast<int>(d.digits.size()) ? d.digits[static_cast<std::size_t>(index)] : '0';
}

// Fixed-point text with `decimals` fraction digits; optional group separators.
std::string FixedText(const Decimal& d, int decimals, bool grouped) {
    // Expects a value already rounded to `decimals`, because further digits are simply left out.
    // Digits "12" with scale 4 give "1200".
    std::string integral;
    for (int i = 0; i < d.scale; ++i) {
        integral += DigitAt(d, i);
    }
    if (integral.empty()) {
        integral = "0";
    }
    if (grouped) {
        // Inserting from the right keeps the positions still to come valid: "1234567" becomes
        // "1234,567" and then "1,234,567".
        for (int pos = static_cast<int>(integral.size()) - 3; pos > 0; pos -= 3) {
            integral.insert(static_cast<std::size_t>(pos), 1, ',');
        }
    }
    std::string out = integral;
    if (decimals > 0) {
        out += '.';
        for (int i = 0; i < decimals; ++i) {
            out += DigitAt(d, d.scale + i);
        }
    }
    return out;
}

// The sign is decided after rounding, so -0.004 with two decimals, which has no digits left, is
// written "0.00" without a minus.
std::string WithSign(const Decimal& d, std::string body) { return d.negative && !d.IsZero() ? "-" + body : body; }

// General format: shortest-looking text, scientific when the exponent leaves the given width.
std::string GeneralText(const Decimal& d, int maxDigits, char exponentLetter, bool keepNegativeZero) {
    std::string out;
    // Floating-point callers keep the sign of negative zero and get "-0"; integers pass false.
    if (d.negative && (!d.IsZero() || keepNegativeZero)) {
        out += '-';
    }
    if (d.IsZero()) {
        return out + "0";
    }
    int scale = d.scale;
    // 0.0001 has scale -3 and stays plain, while 0.00001 has scale -4 and becomes "1E-05". At the
    // upper end, 1E+20 has scale 21, beyond a width of 15.
    bool scientific = scale > maxDigits || scale < -3;
    int pointPos = scientific ? 1 : scale;
    if (pointPos <= 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-pointPos), '0');
        out += d.digits;
    } else {
        for (int i = 0; i < pointPos; ++i) {
            out += DigitAt(d, i);
        }
        if (pointPos < static_cast<int>(d.digits.size())) {
            out += '.';
            out += d.digits.substr(static_cast<std::size_t>(pointPos));
        }
    }
    if (scientific) {
        // The scale counts from a point before the first digit and the text puts one digit ahead
        // of it, so the exponent is one less.
        AppendExponent(out, scale - 1, exponentLetter, 2, true);
    }
    return out;
}

struct Standard {
    char letter;
    int precision; // -1 when absent
};

// Separates standard formats from custom patterns; nullopt means the format is to be read as a
// pattern. Any single letter counts as standard, even one no formatter knows, and that ends in an
// empty text.
std::optional<Standard> ParseStandard(std::string_view format) {
    if (format.empty()) {
        return Standard{'G', -1};
    }
    char c = format[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) {
        return std::nullopt;
    }
    if (format.size() == 1) {
        return Standard{c, -1};
    }
    // A letter takes at most two precision digits, so the range is 0 to 99 and "F100" is treated
    // as a pattern.
    if (format.size() > 3) {
        return std::nullopt;
    }
    int precision = 0;
    for (char digit : format.substr(1)) {
        if (!Ascii::IsDigit(digit)) {
            return std::nullopt;
        }
        precision = precision * 10 + (digit - '0');
    }
    return Standard{c, precision};
}

// ---- custom patterns ------------------------------------------------------------------------

std::string_view SelectSection(std::string_view format, const Decimal& value, bool& useNegativeSection) {
    // Splits the pattern at semicolons outside quotes and escapes, then picks the section for
    // positive, negative or zero. The views point into `format`, so they live only as long as its
    // text does.
    std::vector<std::string_view> sections;
    std::size_t start = 0;
    char quote = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (quote != 0) {
            if (c == quote) {
                quote = 0;
            }
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '\\') {
            // Steps over the escaped character, so an escaped semicolon or quote has no effect on
            // the split.
            ++i;
        } else if (c == ';') {
            sections.push_back(format.substr(start, i - start));
            start = i + 1;
        }
    }
    sections.push_back(format.substr(start));
    useNegativeSection = false;
    // An empty third section does not count, and zero then uses the first.
    if (value.IsZero() && sections.size() >= 3 && !sections[2].empty()) {
        return sections[2];
    }
    if (value.negative && !value.IsZero() && sections.size() >= 2 && !sections[1].empty()) {
        // Tells CustomText to leave out its own minus: -5 under "0;(0)" gives "(5)". If the second
        // section is empty, the first is used and the minus is written, so "0;;x" gives "-5".
        useNegativeSection = true;
        return sections[1];
    }
    return sections[0];
}

// What one section asks for, gathered in a full pass before any output, because rounding and zero
// padding depend on the whole pattern.
struct PatternInfo {
    int integralPlaceholders = 0;
    int firstZero = -1; // index among integral placeholders of the first '0'
    int fractionPlaceholders = 0;
    int lastZero = 0; // fraction digits that must be written
    bool hasPoint = false;
    bool grouped = false;
    int scaling = 0; // commas right before the point or the end of the digits
    int percent = 0;
    int perMille = 0;
    bool scientific = false;
};

PatternInfo Analyze(std::string_view pattern) {
    PatternInfo info;
    bool inFraction = false;
    bool inExponent = false;
    // A comma's meaning depends on what follows: before another integral placeholder it asks for
    // grouping, as in "#,##0"; before the point or the end it divides by a thousand, as in "0,,".
    // Commas are held here until that is known.
    int pendingCommas = 0;
    bool seenDigit = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (c == '\'' || c == '"') {
            std::size_t end = pattern.find(c, i + 1);
            // An unclosed quote swallows the rest of the pattern, as it does in CustomText.
            i = end == std::string_view::npos ? pattern.size() : end;
            continue;
        }
        if (c == '\\') {
            ++i;
            continue;
        }
        // Zeros after the exponent letter give its width and must not count as placeholders:
        // "0.00E+00" has two fraction digits, not four.
        if (inExponent) {
            continue;
        }
        if (pattern.substr(i, kPerMille.size()) == kPerMille) {
            ++info.perMille;
            i += kPerMille.size() - 1;
            continue;
        }
        switch (c) {
        case '0':
        case '#':
            if (pendingCommas > 0 && !inFraction) {
                if (seenDigit) {
                    info.grouped = true;
                }
                pendingCommas = 0;
            }
            seenDigit = true;
            if (inFraction) {
                ++info.fractionPlaceholders;
                if (c == '0') {
                    // Ends up as the position of the last '0' in the fraction, so "0.0##" must
                    // write one decimal and may drop two.
                    info.lastZero = info.fractionPlaceholders;
                }
            } else {
                if (c == '0' && info.firstZero < 0) {
                    info.firstZero = info.integralPlaceholders;
                }
                ++info.integralPlaceholders;
            }
            break;
        case ',':
            if (!inFraction && seenDigit) {
                ++pendingCommas;
            }
            break;
        case '.':
            if (!inFraction) {
                info.scaling += pendingCommas;
                pendingCommas = 0;
                inFraction = true;
                info.hasPoint = true;
            }
            break;
        case '%': ++info.percent; break;
        case 'E':
        case 'e': {
            // The letter starts an exponent only if a zero follows, after an optional sign.
            // Otherwise it is literal text, as in "0 Eur".
            std::size_t j = i + 1;
            if (j < pattern.size() && (pattern[j] == '+' || pattern[j] == '-')) {
                ++j;
            }
            if (j < pattern.size() && pattern[j] == '0') {
                info.scientific = true;
                inExponent = true;
            }
            break;
        }
        default: break;
        }
    }
    if (!inFraction) {
        info.scaling += pendingCommas;
    }
    return info;
}

// Applies a custom pattern in two passes: Analyze counts what the section holds and fixes the
// rounding, then the loop at the end walks the same section and puts digits in its placeholders. A
// customPrecision of 0, as for integers, keeps every digit.
std::string CustomText(Decimal value, std::string_view format, int customPrecision) {
    if (customPrecision > 0) {
        RoundTo(value, customPrecision);
    }
    bool negativeSection = false;
    std::string_view pattern = SelectSection(format, value, negativeSection);
    PatternInfo info = Analyze(pattern);

    // Percent, per mille and scaling commas only move the point: 0.25 under "0%" goes from scale 0
    // to 2 and prints "25%". Zero has to keep scale 0, or it would gain integral digits.
    if (!value.IsZero()) {
        value.scale += info.percent * 2 + info.perMille * 3 - info.scaling * 3;
    }
    int exponent = 0;
    if (info.scientific) {
        if (!value.IsZero()) {
            // The integral placeholders set how many digits stand before the point: 1234 under
            // "00.0E+0" keeps "123", gets exponent 2 and prints "12.3E+2".
            int lead = info.integralPlaceholders > 0 ? info.integralPlaceholders : 1;
            RoundTo(value, lead + info.fractionPlaceholders);
            // Read after rounding because a carry raises the scale: 9.99 under "0.0E+0" becomes 10
            // and prints "1.0E+1".
            exponent = value.scale - lead;
            value.scale = lead;
        }
    } else {
        // The scale is the number of integral digits, so 12.345 under "0.00" keeps 2 + 2 digits
        // and gives 12.35.
        RoundTo(value, value.scale + info.fractionPlaceholders);
    }
    // Rounding may have produced zero: the zero section then applies, as it would have.
    if (value.IsZero()) {
        // Pattern and info must change together, since the output loop reads one against the
        // other. Under "0.0;(0.0);nil", -0.01 rounds to zero and prints "nil".
        pattern = SelectSection(format, value, negativeSection);
        info = Analyze(pattern);
    }

    std::string integral;
    for (int i = 0; i < value.scale; ++i) {
        integral += DigitAt(value, i);
    }
    // Every integral placeholder from the first '0' on forces a digit: "#00" forces two, so 7
    // prints "07". Without a '0', a value below one has no integral digit and 0.5 under "#.##"
    // prints ".5".
    int forced = info.firstZero < 0 ? 0 : info.integralPlaceholders - info.firstZero;
    // Only zero arrives here with no integral digits, as other values were given a scale of at
    // least one above. It still needs a digit before the exponent.
    if (info.scientific && integral.empty() && info.integralPlaceholders > 0) {
        forced = std::max(forced, 1);
    }
    if (static_cast<int>(integral.size()) < forced) {
        integral.insert(0, static_cast<std::size_t>(forced) - integral.size(), '0');
    }
    std::string fraction;
    for (int i = 0; i < info.fractionPlaceholders; ++i) {
        fraction += DigitAt(value, value.scale + i);
    }
    // Trailing zeros go only as far back as the last '0' placeholder: 1.5 under "0.0##" turns
    // "500" into "5".
    while (static_cast<int>(fraction.size()) > info.lastZero && fraction.back() == '0') {
        fraction.pop_back();
    }

    std::string out;
    // The minus precedes the whole section, literals included, so -5 under "$0" prints "-$5".
    if (value.negative && !value.IsZero() && !negativeSection) {
        out += '-';
    }
    int integralSeen = 0;
    int fractionSeen = 0;
    bool inFraction = false;
    int total = static_cast<int>(integral.size());
    // Writes integral digits from `from` up to but not including `to`. Commas depend on how many
    // digits remain to the right, not on where the pattern had its comma.
    auto emitIntegral = [&](int from, int to) {
        for (int k = from; k < to; ++k) {
            out += integral[static_cast<std::size_t>(k)];
            int remaining = total - 1 - k;
            if (info.grouped && remaining > 0 && remaining % 3 == 0) {
                out += ',';
            }
        }
    };
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (c == '\'' || c == '"') {
            std::size_t end = pattern.find(c, i + 1);
            if (end == std::string_view::npos) {
                end = pattern.size();
            }
            out += pattern.substr(i + 1, end - i - 1);
            i = end;
            continue;
        }
        if (c == '\\') {
            if (i + 1 < pattern.size()) {
                out += pattern[++i];
            }
            continue;
        }
        switch (c) {
        case '0':
        case '#':
            if (inFraction) {
                if (fractionSeen < static_cast<int>(fraction.size())) {
                    out += fraction[static_cast<std::size_t>(fractionSeen)];
                }
                ++fractionSeen;
            } else {
                // The first placeholder carries every digit beyond the pattern's width.
                int digitIndex = total - info.integralPlaceholders + integralSeen;
                // With 1234 under "00", the first placeholder writes "123" and the second "4".
                // With 12 under "####", the first two indexes are negative and write nothing.
                int from = integralSeen == 0 ? 0 : std::max(digitIndex, 0);
                emitIntegral(from, std::max(digitIndex + 1, 0));
                ++integralSeen;
            }
            break;
        case '.':
            if (!inFraction) {
                // No placeholder stood before the point, so the integral digits are written here:
                // 12.5 under ".00" gives "12.50".
                if (integralSeen == 0) {
                    emitIntegral(0, total);
                }
                inFraction = true;
                // The point is dropped when no decimals are left, so 3 under "0.##" prints "3".
                if (!fraction.empty()) {
                    out += '.';
                }
            }
            break;
        case ',': break;
        case 'E':
        case 'e':
            if (info.scientific) {
                std::size_t j = i + 1;
                bool plus = false;
                if (j < pattern.size() && (pattern[j] == '+' || pattern[j] == '-')) {
                    plus = pattern[j] == '+';
                    ++j;
                }
                int zeros = 0;
                while (j < pattern.size() && pattern[j] == '0') {
                    ++zeros;
                    ++j;
                }
                if (zeros > 0) {
                    // The number of zeros is the exponent's minimum width, so "E+000" writes at
                    // least three digits.
                    AppendExponent(out, exponent, c, zeros, plus);
                    // Stops on the last zero, as the loop's own increment moves past it. The break
                    // then leaves the switch, so the letter is not written a second time.
                    i = j - 1;
                    break;
                }
            }
            out += c;
            break;
        // The percent sign and the bytes of the per mille sign also pass through here; Analyze has
        // already moved the scale for them.
        default: out += c; break;
        }
    }
    return out;
}

// ---- shared front ---------------------------------------------------------------------------

std::string IntegerText(Decimal value, std::uint64_t twosComplement, std::string_view format) {
    // Handles what CommonStandard declined. `twosComplement` is used for hexadecimal alone and
    // must already be cut to the width of the caller's type.
    auto standard = ParseStandard(format);
    if (!standard) {
        return CustomText(std::move(value), format, 0);
    }
    int p = standard->precision;
    switch (standard->letter) {
    case 'D':
    case 'd': {
        std::string body = value.IsZero() ? "0" : FixedText(value, 0, false);
        // Precision is a minimum digit count that leaves the sign out: -5 under "D3" gives "-005".
        if (static_cast<int>(body.size()) < p) {
            body.insert(0, static_cast<std::size_t>(p) - body.size(), '0');
        }
        return WithSign(value, body);
    }
    case 'X':
    case 'x': {
        const char* hex = standard->letter == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
        std::string body;
        // Runs at least once, so zero gives "0". Digits come lowest first and are therefore
        // inserted at the front.
        do {
            body.insert(body.begin(), hex[twosComplement & 0xF]);
            twosComplement >>= 4;
        } while (twosComplement != 0);
        if (static_cast<int>(body.size()) < p) {
            body.insert(0, static_cast<std::size_t>(p) - body.size(), '0');
        }
        return body;
    }
    case 'G':
    case 'g':
    case 'R':
    case 'r':
        // An explicit precision can force an exponent: 1234 under "G2" becomes "1.2E+03". With
        // none, or 0, all digits are written.
        if (p > 0) {
            RoundTo(value, p);
            return GeneralText(value, p, standard->letter == 'g' ? 'e' : 'E', false);
        }
        return WithSign(value, value.IsZero() ? "0" : FixedText(value, 0, false));
    default: return {};
    }
}

std::string FloatingText(double v, bool isFloat, std::string_view format) {
    // NaN and the infinities have fixed texts whatever the format, and they must leave before the
    // digit conversions, which need a finite value.
    if (std::isnan(v)) {
        return "NaN";
    }
    if (std::isinf(v)) {
        return v < 0 ? "-Infinity" : "Infinity";
    }
    auto standard = ParseStandard(format);
    if (!standard) {
        return CustomText(ExactDigits(v), format, isFloat ? kFloatCustomPrecision : kDoubleCustomPrecision);
    }
    int p = standard->precision;
    switch (standard->letter) {
    case 'R':
    case 'r':
    case 'G':
    case 'g': {
        char e = standard->letter == 'g' || standard->letter == 'r' ? 'e' : 'E';
        if (p <= 0 || standard->letter == 'R' || standard->letter == 'r') {
            Decimal d = ShortestDigits(v, isFloat);
            // The width grows with the digits, so a 17-digit integer prints in full, while 1E+16,
            // with a single digit, exceeds 15 and stays scientific.
            int width =
                std::max(static_cast<int>(d.digits.size()), isFloat ? kFloatGeneralDigits : kDoubleGeneralDigits);
            return GeneralText(d, width, e, true);
        }
        // Rounding starts from the exact value so that it happens on the true digits: 2.675 is
        // stored slightly low, so "G3" gives 2.67, where its shortest text would have rounded up
        // to 2.68.
        Decimal d = ExactDigits(v);
        RoundTo(d, p);
        return GeneralText(d, p, e, true);
    }
    default: break;
    }
    return {};
}

// Standard formats shared by integers and floating point (fixed, number, exponent, percent).
std::optional<std::string> CommonStandard(Decimal d, std::string_view format) {
    // Returns nullopt for patterns and for letters it does not handle, which tells the caller to
    // go on. The Decimal is taken by value, so rounding here leaves the caller's digits untouched.
    auto standard = ParseStandard(format);
    if (!standard) {
        return std::nullopt;
    }
    int p = standard->precision;
    switch (standard->letter) {
    case 'F':
    case 'f':
    case 'N':
    case 'n': {
        int decimals = p < 0 ? 2 : p;
        // Integral digits plus wanted decimals gives the significant digits to keep.
        RoundTo(d, d.scale + decimals);
        bool grouped = standard->letter == 'N' || standard->letter == 'n';
        return WithSign(d, FixedText(d, decimals, grouped));
    }
    case 'P':
    case 'p': {
        int decimals = p < 0 ? 2 : p;
        // Moving the scale by two multiplies by 100: 0.1234 under "P1" prints "12.3 %". Zero keeps
        // scale 0.
        if (!d.IsZero()) {
            d.scale += 2;
        }
        RoundTo(d, d.scale + decimals);
        return WithSign(d, FixedText(d, decimals, true) + " %");
    }
    case 'E':
    case 'e': {
        int decimals = p < 0 ? 6 : p;
        // One digit stands before the point, hence the extra one: 1234.5 under "E2" keeps "123"
        // and prints "1.23E+003".
        RoundTo(d, decimals + 1);
        std::string body;
        body += DigitAt(d, 0);
        if (decimals > 0) {
            body += '.';
            for (int i = 1; i <= decimals; ++i) {
                body += DigitAt(d, i);
            }
        }
        // Zero has scale 0, which would otherwise show as exponent -1.
        AppendExponent(body, d.IsZero() ? 0 : d.scale - 1, standard->letter, 3, true);
        return WithSign(d, body);
    }
    case 'C':
    case 'c': {
        int decimals = p < 0 ? 2 : p;
        RoundTo(d, d.scale + decimals);
        // The prefix is the generic currency sign in UTF-8. Negative amounts get parentheses
        // instead of a minus.
        std::string body = "\xC2\xA4" + FixedText(d, decimals, true);
        return d.negative && !d.IsZero() ? "(" + body + ")" : body;
    }
    default: return std::nullopt;
    }
}

// ---- parsing --------------------------------------------------------------------------------

bool SplitSign(std::string_view& s, bool& negative) {
    // Trims first and then takes at most one sign, leaving `s` at what follows. White space or a
    // second sign after it stays in place and makes the digit checks fail, so "- 5" and "+-5" are
    // rejected.
    s = Ascii::Trim(s);
    negative = false;
    if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    return !s.empty();
}

bool ParseMagnitude(std::string_view s, std::uint64_t& magnitude) {
    if (s.empty()) {
        return false;
    }
    magnitude = 0;
    for (char c : s) {
        if (!Ascii::IsDigit(c)) {
            return false;
        }
        auto digit = static_cast<std::uint64_t>(c - '0');
        // Tests before multiplying, as unsigned arithmetic would wrap silently. At
        // 1844674407370955161 a next digit of 5 still fits, and 6 is refused.
        if (magnitude > (UINT64_MAX - digit) / 10) {
            return false;
        }
        magnitude = magnitude * 10 + digit;
    }
    return true;
}

// Checks the grammar by hand and copies the number without its commas into `plain` for from_chars,
// which accepts neither commas nor a leading plus. `result` is written only on success.
template <typename T>
bool ParseFloating(std::string_view text, T& result) {
    bool negative = false;
    std::string_view s = text;
    if (!SplitSign(s, negative)) {
        return false;
    }
    // A sign before NaN is accepted and has no effect.
    if (Ascii::EqualsIgnoreCase(s, "NaN")) {
        result = std::numeric_limits<T>::quiet_NaN();
        return true;
    }
    if (Ascii::EqualsIgnoreCase(s, "Infinity") || s == "\xE2\x88\x9E") {
        result = negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
        return true;
    }
    // Digits with group commas before the point, an optional fraction and exponent.
    std::string plain;
    std::size_t i = 0;
    int integralDigits = 0;
    bool anyDigit = false;
    // Commas are allowed anywhere after the first integral digit and their spacing is not checked,
    // so "1,2,3" reads as 123.
    while (i < s.size() && (Ascii::IsDigit(s[i]) || (s[i] == ',' && anyDigit))) {
        if (s[i] != ',') {
            plain += s[i];
            anyDigit = true;
            // Leading zeros are not counted, so "000123" has three digits. The count serves the
            // out-of-range case below.
            if (integralDigits > 0 || s[i] != '0') {
                ++integralDigits;
            }
        }
        ++i;
    }
    if (i < s.size() && s[i] == '.') {
        plain += s[i++];
        while (i < s.size() && Ascii::IsDigit(s[i])) {
            plain += s[i++];
            anyDigit = true;
        }
    }
    // Digits on either side of the point are enough: "5." and ".5" pass, a lone "." does not.
    if (!anyDigit) {
        return false;
    }
    int exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t start = i;
        plain += s[i++];
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            plain += s[i++];
        }
        std::size_t digitsStart = i;
        while (i < s.size() && Ascii::IsDigit(s[i])) {
            plain += s[i++];
        }
        if (i == digitsStart) {
            return false;
        }
        auto expText = std::string_view(s).substr(start + 1, i - start - 1);
        if (std::from_chars(expText.data() + (expText[0] == '+' ? 1 : 0), expText.data() + expText.size(), exponent)
                .ec != std::errc()) {
            exponent = expText[0] == '-' ? -100000 : 100000;
        }
    }
    if (i != s.size()) {
        return false;
    }
    T value = 0;
    auto r = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (r.ec == std::errc::result_out_of_range) {
        // from_chars gives the same error for too large and too small, so the size is judged from
        // the integral digits and the exponent: "1e400" gives 401 and infinity, "1e-400" gives
        // -399 and zero.
        value = integralDigits + exponent > 0 ? std::numeric_limits<T>::infinity() : T(0);
    } else if (r.ec != std::errc() || r.ptr != plain.data() + plain.size()) {
        return false;
    }
    // The sign is applied last, so "-0" reads as negative zero.
    result = negative ? -value : value;
    return true;
}

} // namespace

std::string Number::ToString(std::int64_t value, std::string_view format, int byteWidth) {
    // Negating in unsigned arithmetic also works for INT64_MIN, whose magnitude,
    // 9223372036854775808, has no signed 64-bit form.
    std::uint64_t magnitude = value < 0 ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
    Decimal d = FromUnsigned(magnitude, value < 0);
    if (auto common = CommonStandard(d, format)) {
        return *common;
    }
    std::uint64_t bits = static_cast<std::uint64_t>(value);
    // Removes the sign extension, so an 8-bit -1 prints "FF" in hexadecimal rather than sixteen
    // digits. Eight bytes skip the mask, because shifting by 64 is undefined.
    if (byteWidth < 8) {
        bits &= (std::uint64_t{1} << (byteWidth * 8)) - 1;
    }
    return IntegerText(std::move(d), bits, format);
}

std::string Number::ToString(std::uint64_t value, std::string_view format, int /*byteWidth*/) {
    Decimal d = FromUnsigned(value, false);
    if (auto common = CommonStandard(d, format)) {
        return *common;
    }
    return IntegerText(std::move(d), value, format);
}

std::string Number::ToString(double value, std::string_view format) {
    // ExactDigits looks for an exponent in the text, and NaN and the infinities have none.
    if (std::isfinite(value)) {
        if (auto common = CommonStandard(ExactDigits(value), format)) {
            return *common;
        }
    }
    return FloatingText(value, false, format);
}

std::string Number::ToString(float value, std::string_view format) {
    if (std::isfinite(value)) {
        // Widening a float to double is exact, so these are the float's own digits.
        if (auto common = CommonStandard(ExactDigits(value), format)) {
            return *common;
        }
    }
    return FloatingText(value, true, format);
}

bool Number::TryParse(std::string_view text, std::int64_t& result, std::int64_t min, std::int64_t max) {
    bool negative = false;
    std::uint64_t magnitude = 0;
    if (!SplitSign(text, negative) || !ParseMagnitude(text, magnitude)) {
        return false;
    }
    if (negative) {
        // A negative value may reach 2^63, one more than INT64_MAX; anything larger would not
        // survive the conversion below.
        if (magnitude > static_cast<std::uint64_t>(INT64_MAX) + 1) {
            return false;
        }
        std::int64_t value = static_cast<std::int64_t>(~magnitude + 1);
        if (value < min) {
            return false;
        }
        result = value;
        return true;
    }
    // Input without a minus is checked against `max` alone and input with one against `min` alone,
    // so the allowed range has to contain zero.
    if (magnitude > static_cast<std::uint64_t>(max)) {
        return false;
    }
    result = static_cast<std::int64_t>(magnitude);
    return true;
}

bool Number::TryParse(std::string_view text, std::uint64_t& result, std::uint64_t max) {
    bool negative = false;
    std::uint64_t magnitude = 0;
    if (!SplitSign(text, negative) || !ParseMagnitude(text, magnitude)) {
        return false;
    }
    // "-0" is accepted as zero; any other negative number fails.
    if ((negative && magnitude != 0) || magnitude > max) {
        return false;
    }
    result = magnitude;
    return true;
}

bool Number::TryParse(std::string_view text, double& result) { return ParseFloating(text, result); }

bool Number::TryParse(std::string_view text, float& result) { return ParseFloating(text, result); }

// Only the two words are accepted, not "1" or "0", and `result` keeps its value on failure.
bool Number::TryParse(std::string_view text, bool& result) {
    std::string_view s = Ascii::Trim(text);
    if (Ascii::EqualsIgnoreCase(s, "True")) {
        result = true;
        return true;
    }
    if (Ascii::EqualsIgnoreCase(s, "False")) {
        result = false;
        return true;
    }
    return false;
}

} // namespace Runtime
