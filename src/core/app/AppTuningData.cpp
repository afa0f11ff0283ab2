/*
 * Parses the tuning asset and answers lookups over its lists. The lookups scan from the front, so
 * the first matching entry wins, and a miss gives an empty string or null without logging.
 */
#include "core/app/AppTuningData.h"

#include "core/localization/LocalizationManager.h"
#include "foundation/Logger.h"
#include "foundation/Serializer.h"

namespace Talvorin {

std::optional<AppTuningData> AppTuningData::FromJson(std::string_view text) {
    try {
        return Serializer::Deserialize<AppTuningData>(text);
    } catch (const JsonParseError& e) {
        Logger::LogError(std::string("AppTuningData is not JSON: ") + e.what());
        return std::nullopt;
    }
}

std::string AppTuningData::GetCharacterName(Characters character) const {
    for (const auto& entry : characterNames) {
        if (entry.characters == character) {
            // Without a manager the text id comes back behind "::", so the gap shows as a key and
            // not as a blank name.
            if (auto* manager = LocalizationManager::Instance()) {
                return manager->LocTable().GetText(entry.locNameId);
            }
            Logger::LogError("GetCharacterName: no localization manager for " + entry.locNameId);
            return "::" + entry.locNameId;
        }
    }
    return {};
}

std::string AppTuningData::GetCharacterName(TarotCharacters character) const {
    return GetCharacterName(GetCharacter(character));
}

Characters AppTuningData::GetCharacter(TarotCharacters character) {
    auto value = static_cast<std::int32_t>(character);
    // The cast relies on both enumerations sharing the values 1 to 6: 4 becomes the Characters
    // value 4, while 0 or 7 gives None.
    return value >= 1 && value <= 6 ? static_cast<Characters>(value) : Characters::None;
}

const JuicyChoiceRemapping* AppTuningData::GetJuicyChoiceRemappedFrom(std::uint32_t hash) const {
    for (const auto& entry : juicyChoiceRemapper) {
        // Reverse lookup by the replacement hash; GetJuicyChoiceRemapped goes the other way.
        if (entry.to == hash) {
            return &entry;
        }
    }
    return nullptr;
}

const JuicyChoiceRemapping* AppTuningData::GetJuicyChoiceRemapped(std::uint32_t hash) const {
    for (const auto& entry : juicyChoiceRemapper) {
        if (entry.from == hash) {
            return &entry;
        }
    }
    return nullptr;
}

std::int32_t AppTuningData::DragThresholdPixels(float dotsPerInch) const {
    // An inch is 2.54 cm: 96 dpi gives about 37.8 pixels per cm, and a 0.5 cm dead zone gives
    // 18.9, truncated to 18.
    float pixelsPerCentimetre = dotsPerInch / 2.54f;
    return static_cast<std::int32_t>(pixelsPerCentimetre * startDraggingDeadZoneCM);
}

} // namespace Talvorin
