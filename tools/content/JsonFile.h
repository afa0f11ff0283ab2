#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Content {

// JSON sources keep their members in the order the author wrote them, so output that
// is derived from them is stable and reads like the source.
using Json = nlohmann::ordered_json;

class JsonFile {
public:
    // Parses text; a syntax error becomes a ContentError naming `displayName` with the
    // line and column of the fault.
    static Json Parse(std::string_view text, const std::string& displayName);
    static Json Read(const std::filesystem::path& path, const std::string& displayName);

    // Typed member access with errors that name the file and the member.
    static const Json& Member(const Json& object, const char* name, const std::string& file);
    static std::string String(const Json& object, const char* name, const std::string& file);
    static std::string StringOr(const Json& object, const char* name, const std::string& fallback,
                                const std::string& file);
    static long long Integer(const Json& object, const char* name, const std::string& file);
    static long long IntegerOr(const Json& object, const char* name, long long fallback, const std::string& file);
    static double NumberOr(const Json& object, const char* name, double fallback, const std::string& file);
};

// Reads a whole file as bytes; a missing file is a ContentError.
std::string ReadFileBytes(const std::filesystem::path& path, const std::string& displayName);

} // namespace Content
