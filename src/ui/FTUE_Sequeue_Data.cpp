/*
 * Reads the tutorial sequences from JSON text into typed records. ReadAll checks the outer shape
 * and each entry's id, and ReadStep converts the single steps. One bad step rejects its whole
 * sequence, while the other sequences are still read.
 */
#include "ui/FTUE_Sequeue_Data.h"

#include "foundation/Logger.h"

#include <nlohmann/json.hpp>

namespace Talvorin {

namespace {
std::optional<FTUE_Tooltip_Data> ReadStep(const nlohmann::json& json) {
    // contains comes first because operator[] on a const JSON object requires the key to exist.
    if (!json.is_object() || !json.contains("targetPath") || !json["targetPath"].is_string()) {
        return std::nullopt;
    }
    FTUE_Tooltip_Data step;
    step.targetPath = json["targetPath"].get<std::string>();
    // The target path is required; the other keys may be absent and then take these defaults.
    std::string action = json.value("action", std::string("ShowTooltip"));
    if (!Runtime::TryParseEnum(action, step.action)) {
        return std::nullopt;
    }
    step.useStoryCanvas = json.value("useStoryCanvas", false);
    step.tooltipFindHint = json.value("tooltipFindHint", std::string());
    return step;
}
} // namespace

std::optional<std::vector<FTUE_Sequeue_Data>> FTUE_Sequeue_Data::ReadAll(const std::string& text) {
    // The false turns exceptions off, so broken text comes back as a discarded value and is tested
    // below.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("sequences") || !json["sequences"].is_array()) {
        Logger::LogError("Tooltip sequences: the asset is not a sequence list");
        return std::nullopt;
    }
    std::vector<FTUE_Sequeue_Data> out;
    for (const auto& entry : json["sequences"]) {
        FTUE_Sequeue_Data sequence;
        bool ok = entry.is_object() && entry.contains("id") && entry["id"].is_string() &&
                  Runtime::TryParseEnum(entry["id"].get<std::string>(), sequence.id);
        // A sequence without "tooltips" is accepted and has no steps.
        if (ok && entry.contains("tooltips")) {
            ok = entry["tooltips"].is_array();
            // If "tooltips" is not an array the loop gets an empty one, and ok stays false for the
            // check below.
            for (const auto& stepJson : ok ? entry["tooltips"] : nlohmann::json::array()) {
                auto step = ReadStep(stepJson);
                if (!step) {
                    ok = false;
                    break;
                }
                sequence.tooltips.push_back(std::move(*step));
            }
        }
        if (!ok) {
            Logger::LogError("Tooltip sequences: a malformed sequence was left out: " + entry.dump());
            continue;
        }
        out.push_back(std::move(sequence));
    }
    return out;
}

} // namespace Talvorin
