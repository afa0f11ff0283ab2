/*
 * Loads the four authored dailies assets through one helper, which fetches the text asset,
 * deserializes it and logs any failure with its path.
 */
#include "dailies/DailiesContent.h"

#include "core/bundles/AssetBundleMan.h"
#include "core/bundles/TextAsset.h"
#include "foundation/Logger.h"
#include "foundation/Serializer.h"

namespace Talvorin {

namespace {

template <class T>
bool Read(const char* path, T& out) {
    auto asset = AssetBundleMan::LoadAsset<TextAsset>(path);
    if (!asset) {
        Logger::LogError(std::string("Dailies content not found: ") + path);
        return false;
    }
    try {
        if (auto value = Serializer::Deserialize<T>(asset->text)) {
            // Written only after a successful parse, so on failure the target keeps what it held.
            out = std::move(*value);
            return true;
        }
    } catch (const std::exception& e) {
        Logger::LogError(std::string("Dailies content unreadable: ") + path + ": " + e.what());
        return false;
    }
    // Reached when the deserializer gives no value without throwing.
    Logger::LogError(std::string("Dailies content unreadable: ") + path);
    return false;
}

} // namespace

bool DailiesContent::Load() {
    // Each result is stored before they are combined; chaining the calls with && would skip the
    // remaining assets after the first failure.
    const bool tarotRead = Read(kTarotData, tarot);
    const bool wheelsRead = Read(kWheels, wheels);
    const bool trinketsRead = Read(kTrinketListData, trinkets);
    const bool pilesRead = Read(TarotPileLayout::kAssetPath, piles);
    return tarotRead && wheelsRead && trinketsRead && pilesRead;
}

} // namespace Talvorin
