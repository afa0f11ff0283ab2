/*
 * Turns untrusted-shape JSON into encounter values, logging what does not fit and going on with a
 * default. Object parses a whole text, Line reads one spoken line, and both rely on Fault for the
 * log; Line takes its numbers through Whole, which checks type and range before anything is cast
 * to an enum.
 */
#include "boardgame/BoardGameEncounterJson.h"

#include "foundation/Logger.h"

namespace Talvorin::BoardGameEncounterJson {

void Fault(const std::string& message) { Logger::LogError("BoardGame encounter content: " + message); }

std::optional<int> Whole(const JsonValue& json, const char* member, int low, int high) {
    // The member is looked up before it is read, because indexing a constant JSON object with a
    // missing key is not allowed. A number written as 3.0 is a float and is refused.
    if (!json.is_object() || !json.contains(member) || !json[member].is_number_integer()) {
        return std::nullopt;
    }
    // The range is tested on the wide value, so 4294967296 is refused and not cut down to 0.
    const auto v = json[member].get<long long>();
    if (v < low || v > high) {
        return std::nullopt;
    }
    return static_cast<int>(v);
}

QVEncounterString Line(const JsonValue& json, const std::string& at) {
    QVEncounterString line;
    if (!json.is_object()) {
        Fault(at + " is not a line; it says nothing");
        return line;
    }
    if (auto v = Whole(json, "speaker", -1, 14)) {
        line.speaker = static_cast<BoardGameAvatarType>(*v);
    } else if (json.contains("speaker")) {
        Fault(at + " has an unknown speaker; None");
    }
    auto part = [&](const char* member, int last, auto& out) {
        if (!json.contains(member)) {
            return;
        }
        if (auto v = Whole(json, member, -1, last)) {
            out = static_cast<std::decay_t<decltype(out)>>(*v);
        } else {
            Fault(at + " has an unknown " + member + "; the place's default");
        }
    };
    part("body", QVPortraitPart::kLastBody, line.body);
    part("head", QVPortraitPart::kLastHead, line.head);
    part("misc", QVPortraitPart::kLastMisc, line.misc);
    if (json.contains("text") && json["text"].is_string()) {
        line.text = json["text"].get<std::string>();
    }
    return line;
}

JsonValue Object(std::string_view text, const std::string& what) {
    // Parsing runs with exceptions turned off, so bad text arrives as a discarded value to be
    // tested.
    JsonValue json = JsonValue::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Fault(what + " is not a JSON object; none of it is used");
        return JsonValue();
    }
    return json;
}

} // namespace Talvorin::BoardGameEncounterJson
