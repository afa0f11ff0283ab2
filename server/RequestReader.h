#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Server {

// Typed access to a call's JSON body. A missing required field or a wrong type throws the
// service's InvalidParams error, which the dispatcher turns into the error envelope.
class RequestReader {
public:
    explicit RequestReader(const nlohmann::json& body) : mBody(body) {}

    std::string RequiredString(const char* name) const;
    std::optional<std::string> OptionalString(const char* name) const;
    bool OptionalBool(const char* name, bool fallback) const;
    std::optional<std::int64_t> OptionalInt(const char* name) const;
    std::vector<std::string> OptionalStringList(const char* name) const;
    // Texts by key; a null value lists the key in `nulls` (the service removes such keys).
    std::map<std::string, std::string> OptionalStringMap(const char* name, std::vector<std::string>* nulls) const;
    const nlohmann::json* OptionalObject(const char* name) const;

private:
    const nlohmann::json* Find(const char* name) const;

    const nlohmann::json& mBody;
};

} // namespace Server
