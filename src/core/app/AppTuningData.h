#pragma once
// The build-time tuning asset, read from its JSON data asset and held for the whole run.
// The asset has the content build's form: enumerations as integers, pictures as {"mName": path}.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/CharacterName.h"
#include "core/app/Characters.h"
#include "core/app/JuicyChoiceRemapping.h"
#include "core/app/TalesRemapping.h"
#include "core/app/TarotCharacters.h"
#include "core/bundles/AssetBundleWrapper.h"
#include "foundation/Fields.h"

namespace Talvorin {

struct AppTuningData {
    std::int32_t InitPlayerCoinAmt = 0;
    std::int32_t ExtraPrologueCoinAmt = 0;
    std::int32_t LinkAccountCoinAmt = 0;
    std::vector<CharacterName> characterNames;
    std::int32_t UniqueTrinketsForNotification = 3;
    std::int32_t keysInterval = 0;
    std::int32_t keysPerInterval = 0;
    std::int32_t boardGameLivesInterval = 0;
    std::int32_t keysMax = 0;
    std::int32_t keysStartCount = 0;
    float startDraggingDeadZoneCM = 0.5f;
    std::int32_t sellTrinketThreshold = 0;
    std::int32_t coinExchangeAmt = 0;
    std::int32_t NumBoardGamePlays = 3;
    std::int32_t boardGameInterval = 0;
    std::int32_t boardGameDefaultCoinReward = 0;
    std::int32_t extraPlayRefreshOffset = 0;
    std::vector<JuicyChoiceRemapping> juicyChoiceRemapper;
    std::vector<TalesRemapping> talesRemappings;
    SpriteBundleWrapper crossPromoTaleSprite; // a picture reference, {"mName": path} in the asset
    // The backend segments of paying and non-paying players (16 hex digits each).
    std::string payerSegmentId;
    std::string nonPayerSegmentId;

    MIRELO_FIELDS(InitPlayerCoinAmt, ExtraPrologueCoinAmt, LinkAccountCoinAmt, characterNames,
                  UniqueTrinketsForNotification, keysInterval, keysPerInterval, boardGameLivesInterval, keysMax,
                  keysStartCount, startDraggingDeadZoneCM, sellTrinketThreshold, coinExchangeAmt, NumBoardGamePlays,
                  boardGameInterval, boardGameDefaultCoinReward, extraPlayRefreshOffset, juicyChoiceRemapper,
                  talesRemappings, crossPromoTaleSprite, payerSegmentId, nonPayerSegmentId)

    // A broken asset text is logged and gives nothing.
    static std::optional<AppTuningData> FromJson(std::string_view text);

    // The display name, looked up in the Common table; empty when no entry names the character.
    std::string GetCharacterName(Characters character) const;
    std::string GetCharacterName(TarotCharacters character) const;
    // The six main characters keep their value; every other tarot character is None.
    static Characters GetCharacter(TarotCharacters character);

    const JuicyChoiceRemapping* GetJuicyChoiceRemappedFrom(std::uint32_t hash) const;
    const JuicyChoiceRemapping* GetJuicyChoiceRemapped(std::uint32_t hash) const;

    // The drag threshold in whole screen pixels for a screen of this density.
    std::int32_t DragThresholdPixels(float dotsPerInch) const;
};

} // namespace Talvorin
