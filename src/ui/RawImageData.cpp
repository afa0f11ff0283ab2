/*
 * Reads a texture and its visible part from JSON; an absent key leaves its field as it was.
 */
#include "ui/RawImageData.h"

namespace Talvorin {

void from_json(const nlohmann::json& json, RawImageData& data) {
    if (auto it = json.find("texture"); it != json.end()) {
        from_json(*it, data.texture);
    }
    if (auto it = json.find("uvRect"); it != json.end() && it->is_object()) {
        // {"x": 0.5} gives (0.5, 0, 1, 1).
        data.uvRect = {it->value("x", 0.0f), it->value("y", 0.0f), it->value("width", 1.0f), it->value("height", 1.0f)};
    }
}

} // namespace Talvorin
