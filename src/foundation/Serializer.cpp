/*
 * Holds the part of the JSON front that needs no template: parsing, dumping, the log lines and the
 * table of after-read processors. The header's templates pass values down as void pointers, so the
 * type_index key is what keeps a processor from casting to a type other than the one it was
 * registered for. Registrations last until the reset registry clears the table.
 */
#include "foundation/Serializer.h"

#include <map>
#include <vector>

#include "engine/core/ResetRegistry.h"
#include "foundation/Logger.h"

namespace Talvorin {
namespace {

// Built on first use, so a registration made during another source file's static initialization
// still finds a constructed map.
std::map<std::type_index, std::vector<std::function<void(void*)>>>& Processors() {
    static std::map<std::type_index, std::vector<std::function<void(void*)>>> processors;
    return processors;
}

const Engine::ResetRegistration kReset{"Talvorin.Serializer", [] { Processors().clear(); }};

} // namespace

JsonValue Serializer::Parse(std::string_view text) {
    try {
        return JsonValue::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        throw JsonParseError(e.what());
    }
}

std::string Serializer::Dump(const JsonValue& tree, bool pretty) {
    // Throws on texts that are not UTF-8, which Serialize reports as a failed conversion.
    return pretty ? tree.dump(2) : tree.dump();
}

bool Serializer::IsBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

void Serializer::LogSerializeFailure(std::string_view message) {
    Logger::LogError("Failed to serialize save data " + std::string(message));
}

void Serializer::LogDeserializeFailure(std::string_view message) {
    Logger::LogError("Failed to deserialize save data " + std::string(message));
}

void Serializer::AddProcessor(std::type_index type, std::function<void(void*)> processor) {
    Processors()[type].push_back(std::move(processor));
}

void Serializer::RunProcessors(std::type_index type, void* value) {
    auto it = Processors().find(type);
    if (it == Processors().end()) {
        return;
    }
    // Registering can grow the stored vector and invalidate a loop over it. A processor added
    // during the walk first runs on the next read of that type.
    auto processors = it->second; // a processor may register another
    for (auto& processor : processors) {
        processor(value);
    }
}

} // namespace Talvorin
