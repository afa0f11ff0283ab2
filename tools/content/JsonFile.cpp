/*
 * Loads JSON sources and hands out typed members, reporting faults as ContentErrors that name the
 * source. Read passes the file's bytes to Parse; String and Integer leave the presence check to
 * Member, and the variants with a fallback return it when the member is absent or the value is not
 * an object.
 */
#include "tools/content/JsonFile.h"

#include <fstream>
#include <sstream>

#include "engine/scenefile/JsonTextPosition.h"
#include "tools/content/ContentError.h"

namespace Content {

namespace {

std::string Describe(const char* name) { return std::string("field \"") + name + "\""; }

} // namespace

Json JsonFile::Parse(std::string_view text, const std::string& displayName) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& error) {
        std::string what = error.what();
        // Drop nlohmann's own position prefix; ours names line and column.
        const auto cut = what.find(": ", what.find("parse error"));
        const std::string detail = cut == std::string::npos ? what : what.substr(cut + 2);
        throw ContentError(displayName,
                           "malformed JSON at " + Engine::JsonTextPosition(text, error.byte) + ": " + detail);
    }
}

Json JsonFile::Read(const std::filesystem::path& path, const std::string& displayName) {
    return Parse(ReadFileBytes(path, displayName), displayName);
}

// The result refers into object, so object must outlive it. A member holding null counts as
// present.
const Json& JsonFile::Member(const Json& object, const char* name, const std::string& file) {
    if (!object.is_object())
        throw ContentError(file, "expected an object holding " + Describe(name));
    const auto it = object.find(name);
    if (it == object.end())
        throw ContentError(file, "missing " + Describe(name));
    return *it;
}

std::string JsonFile::String(const Json& object, const char* name, const std::string& file) {
    const Json& value = Member(object, name, file);
    if (!value.is_string())
        throw ContentError(file, Describe(name) + " must be a string");
    return value.get<std::string>();
}

std::string JsonFile::StringOr(const Json& object, const char* name, const std::string& fallback,
                               const std::string& file) {
    // The fallback covers absence only: a member that is there with the wrong type, null included,
    // still throws.
    if (!object.is_object() || !object.contains(name))
        return fallback;
    return String(object, name, file);
}

long long JsonFile::Integer(const Json& object, const char* name, const std::string& file) {
    const Json& value = Member(object, name, file);
    // 3 passes, but 3.0 is parsed as a floating-point number and is refused.
    if (!value.is_number_integer())
        throw ContentError(file, Describe(name) + " must be an integer");
    return value.get<long long>();
}

long long JsonFile::IntegerOr(const Json& object, const char* name, long long fallback, const std::string& file) {
    if (!object.is_object() || !object.contains(name))
        return fallback;
    return Integer(object, name, file);
}

double JsonFile::NumberOr(const Json& object, const char* name, double fallback, const std::string& file) {
    if (!object.is_object() || !object.contains(name))
        return fallback;
    const Json& value = object.at(name);
    // Integers are accepted too, so 3 comes back as 3.0.
    if (!value.is_number())
        throw ContentError(file, Describe(name) + " must be a number");
    return value.get<double>();
}

std::string ReadFileBytes(const std::filesystem::path& path, const std::string& displayName) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw ContentError(displayName, "cannot read " + path.string());
    // An empty file yields an empty string: streaming from an empty buffer only marks the string
    // stream as failed, and str still works.
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

} // namespace Content
