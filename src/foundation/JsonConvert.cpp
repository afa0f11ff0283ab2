/*
 * Holds the non-template half of the JSON conversion: scalar readers and writers plus the building
 * of error texts. The templates in the header pick a helper by static type, and the helper then
 * accepts several JSON forms of the value, such as a number or its text. Whatever does not fit
 * ends in Fail, and enclosing levels extend that error through FailAt.
 */
#include "foundation/JsonConvert.h"

namespace Talvorin {
namespace {

// Succeeds only if the whole text is consumed: "42" passes, while "42 ", "+42" and the empty text
// do not.
bool ParseInteger(const std::string& text, std::int64_t& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

} // namespace

std::string JsonConvert::Describe(const JsonValue& in) {
    // Invalid UTF-8 is replaced, because the default handling throws and would hide the conversion
    // error being reported.
    std::string text = in.dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace);
    if (text.size() > 64) {
        // 61 bytes plus three dots keep a shortened text at 64.
        text = text.substr(0, 61) + "...";
    }
    return text;
}

void JsonConvert::Fail(const JsonValue& in, std::string_view type) {
    throw JsonConversionError("Error converting value " + Describe(in) + " to type '" + std::string(type) + "'.");
}

void JsonConvert::FailAt(const JsonConversionError& inner, std::string_view member) {
    // Messages end with " Path 'a.b[0]'." once a member is known; the outer member goes in front.
    std::string message = inner.what();
    static constexpr std::string_view kPath = " Path '";
    auto pos = message.rfind(kPath);
    std::string joined(member);
    if (pos == std::string::npos) {
        throw JsonConversionError(message + std::string(kPath) + joined + "'.");
    }
    std::string rest = message.substr(pos + kPath.size());
    // An index follows its member without a dot: member "items" before "[0]" gives "items[0]",
    // while "a" before "b" gives "a.b".
    if (!rest.empty() && rest.front() != '[') {
        joined += ".";
    }
    throw JsonConversionError(message.substr(0, pos) + std::string(kPath) + joined + rest);
}

void JsonConvert::WriteFloat(double value, JsonValue& out) {
    // JSON has no literal for these values and the library would print them as null, so they
    // travel as texts that ReadFloat knows.
    if (std::isnan(value)) {
        out = "NaN";
    } else if (std::isinf(value)) {
        out = value > 0 ? "Infinity" : "-Infinity";
    } else {
        out = value;
    }
}

std::int64_t JsonConvert::ReadInteger(const JsonValue& in, std::int64_t min, std::int64_t max) {
    std::int64_t n = 0;
    // Unsigned is tested first because the library's is_number_integer is also true for unsigned
    // values. Checking against max before the cast keeps large values from turning negative.
    if (in.is_number_unsigned()) {
        auto u = in.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(max)) {
            Fail(in, "integer");
        }
        n = static_cast<std::int64_t>(u);
    } else if (in.is_number_integer()) {
        n = in.get<std::int64_t>();
    } else if (in.is_number_float()) {
        double d = in.get<double>();
        // Whole floats such as 5.0 pass and 5.5 fails. The lower bound is -2^63, which fits; the
        // upper is 2^63, which does not, hence >=. NaN fails the floor comparison and infinities
        // fail the range.
        if (d != std::floor(d) || d < -9.2233720368547758e18 || d >= 9.2233720368547758e18) {
            Fail(in, "integer");
        }
        n = static_cast<std::int64_t>(d);
    } else if (in.is_string()) {
        if (!ParseInteger(in.get<std::string>(), n)) {
            Fail(in, "integer");
        }
    } else {
        Fail(in, "integer");
    }
    // Narrows the 64-bit result to the caller's type, for the forms not yet checked against both
    // limits.
    if (n < min || n > max) {
        Fail(in, "integer");
    }
    return n;
}

std::uint64_t JsonConvert::ReadUnsigned(const JsonValue& in, std::uint64_t max) {
    std::uint64_t u = 0;
    if (in.is_number_unsigned()) {
        u = in.get<std::uint64_t>();
    } else if (in.is_number_integer()) {
        Fail(in, "unsigned integer"); // negative
    } else if (in.is_number_float()) {
        double d = in.get<double>();
        // The bound is 2^64, the first value too large for the cast, so it is excluded.
        if (d != std::floor(d) || d < 0 || d >= 1.8446744073709552e19) {
            Fail(in, "unsigned integer");
        }
        u = static_cast<std::uint64_t>(d);
    } else if (in.is_string()) {
        const auto text = in.get<std::string>();
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), u);
        if (ec != std::errc() || end != text.data() + text.size() || text.empty()) {
            Fail(in, "unsigned integer");
        }
    } else {
        Fail(in, "unsigned integer");
    }
    if (u > max) {
        Fail(in, "unsigned integer");
    }
    return u;
}

// Takes any JSON number, the three special texts of WriteFloat, or a text that is a number from
// start to end.
double JsonConvert::ReadFloat(const JsonValue& in) {
    if (in.is_number()) {
        return in.get<double>();
    }
    if (in.is_string()) {
        const auto text = in.get<std::string>();
        if (text == "NaN") {
            return std::numeric_limits<double>::quiet_NaN();
        }
        if (text == "Infinity") {
            return std::numeric_limits<double>::infinity();
        }
        if (text == "-Infinity") {
            return -std::numeric_limits<double>::infinity();
        }
        double d = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), d);
        if (ec == std::errc() && end == text.data() + text.size() && !text.empty()) {
            return d;
        }
    }
    Fail(in, "number");
}

bool JsonConvert::ReadBool(const JsonValue& in) {
    if (in.is_boolean()) {
        return in.get<bool>();
    }
    // Any nonzero integer is true; a float such as 1.0 is refused.
    if (in.is_number_integer() || in.is_number_unsigned()) {
        return in.get<std::int64_t>() != 0;
    }
    if (in.is_string()) {
        const auto text = in.get<std::string>();
        if (text == "true" || text == "True") {
            return true;
        }
        if (text == "false" || text == "False") {
            return false;
        }
    }
    Fail(in, "bool");
}

void JsonConvert::WriteDateTime(const Runtime::DateTime& value, JsonValue& out) { out = value.ToString("o"); }

// Accepts text only, so null fails here; a field that may be null has to be an optional, whose
// branch handles null first.
Runtime::DateTime JsonConvert::ReadDateTime(const JsonValue& in) {
    Runtime::DateTime value;
    if (in.is_string() &&
        Runtime::DateTime::TryParse(in.get<std::string>(), value, Runtime::DateTimeStyles::RoundtripKind)) {
        return value;
    }
    Fail(in, "DateTime");
}

Runtime::TimeSpan JsonConvert::ReadTimeSpan(const JsonValue& in) {
    Runtime::TimeSpan value;
    if (in.is_string() && Runtime::TimeSpan::TryParse(in.get<std::string>(), value)) {
        return value;
    }
    Fail(in, "TimeSpan");
}

} // namespace Talvorin
