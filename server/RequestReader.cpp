/*
 * Reads typed fields from a JSON body, with the lookup going through Find. An absent field and an
 * explicit null are treated alike: optional readers return their empty result or fallback, and
 * RequiredString throws. A present value of the wrong type throws InvalidParam with the field's
 * name instead of being converted.
 */
#include "server/RequestReader.h"

#include "server/ApiError.h"

namespace Server {

// The returned pointer refers into the caller's body, so it is valid only while that JSON lives
// unchanged. If the body is not an object, find yields end() and the field counts as missing.
const nlohmann::json* RequestReader::Find(const char* name) const {
    const auto it = mBody.find(name);
    if (it == mBody.end() || it->is_null())
        return nullptr;
    return &*it;
}

std::string RequestReader::RequiredString(const char* name) const {
    const auto* value = Find(name);
    // An empty string is refused like a missing one. The type test has to precede get_ref, which
    // throws the library's own error on a mismatch.
    if (!value || !value->is_string() || value->get_ref<const std::string&>().empty())
        throw ApiError::InvalidParam(name, std::string("The ") + name + " field is required.");
    return value->get<std::string>();
}

std::optional<std::string> RequestReader::OptionalString(const char* name) const {
    const auto* value = Find(name);
    if (!value)
        return std::nullopt;
    if (!value->is_string())
        throw ApiError::InvalidParam(name, std::string("The ") + name + " field must be a string.");
    return value->get<std::string>();
}

bool RequestReader::OptionalBool(const char* name, bool fallback) const {
    const auto* value = Find(name);
    if (!value)
        return fallback;
    if (!value->is_boolean())
        throw ApiError::InvalidParam(name, std::string("The ") + name + " field must be a boolean.");
    return value->get<bool>();
}

std::optional<std::int64_t> RequestReader::OptionalInt(const char* name) const {
    const auto* value = Find(name);
    if (!value)
        return std::nullopt;
    // The test is on the JSON number type, so 3 passes while 3.0 and "3" are refused.
    if (!value->is_number_integer())
        throw ApiError::InvalidParam(name, std::string("The ") + name + " field must be an integer.");
    return value->get<std::int64_t>();
}

// A missing field and an empty list give the same empty result, so a caller can't tell them apart.
std::vector<std::string> RequestReader::OptionalStringList(const char* name) const {
    std::vector<std::string> out;
    const auto* value = Find(name);
    if (!value)
        return out;
    if (!value->is_array())
        throw ApiError::InvalidParam(name, std::string("The ") + name + " field must be a list.");
    for (const auto& item : *value) {
        if (!item.is_string())
            throw ApiError::InvalidParam(name, std::string("The ") + name + " field must hold strings.");
        out.push_back(item.get<std::string>());
    }
    return out;
}

// For {"a":"1","b":null} the result holds a, and b is appended to `nulls`. When `nulls` is a null
// pointer, the same input throws, because b is then neither collected nor a string. Existing
// entries in `nulls` are kept.
std::map<std::string, std::string> RequestReader::OptionalStringMap(const char* name,
                                                                    std::vector<std::string>* nulls) const {
    std::map<std::string, std::string> out;
    const auto* value = Find(name);
    if (!value)
        return out;
    if (!value->is_object())
        throw ApiError::InvalidParam(name, std::string("The ") + name + " field must be an object.");
    for (const auto& [key, item] : value->items()) {
        if (item.is_null() && nulls) {
            nulls->push_back(key);
        } else if (item.is_string()) {
            out.emplace(key, item.get<std::string>());
        } else {
            throw ApiError::InvalidParam(name, std::string("The ") + name + " field must map keys to strings.");
        }
    }
    return out;
}

// Returns a pointer into the body rather than a copy. It is null for a missing field, so callers
// must test it before use.
const nlohmann::json* RequestReader::OptionalObject(const char* name) const {
    const auto* value = Find(name);
    if (value && !value->is_object())
        throw ApiError::InvalidParam(name, std::string("The ") + name + " field must be an object.");
    return value;
}

} // namespace Server
