#pragma once
// The shipped bundles and the localization sheets registered as the application does, for
// tests that draw screens with the sample content's art, and the PNG those tests write.

#include "core/app/ApplicationManager.h"
#include "core/bundles/AssetBundleBehaviour.h"
#include "core/bundles/AssetBundleMan.h"
#include "core/localization/LocalizationManager.h"
#include "engine/core/GameObject.h"
#include "engine/io/Files.h"
#include "engine/io/ImageData.h"
#include "engine/render/Display.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace Testing {

// The folder the screenshots go to (build/screens), or empty when no bundles were built.
inline std::string LoadShippedContent() {
    const char* binary = std::getenv("MIRELO_BINARY_DIR");
    std::string root = binary ? binary : ".";
    std::string streaming = root + "/apps/mirelo/StreamingAssets";
    if (!std::filesystem::exists(streaming + "/android")) {
        return {};
    }
    Engine::Files::SetStreamingAssetsPath(streaming);
    auto* bundles = Engine::GameObject::Create("@AssetBundles");
    Engine::Object::DontDestroyOnLoad(bundles);
    Talvorin::AssetBundleMan::Init(&bundles->AddComponent<Talvorin::AssetBundleBehaviour>());
    auto& localization = bundles->AddComponent<Talvorin::LocalizationManager>();
    localization.localizationSettings = Talvorin::ApplicationManager::LoadLocalizationSettings();
    localization.Setup();
    std::string outDir = root + "/screens";
    std::filesystem::create_directories(outDir);
    return outDir;
}

// Draws the current UI at 540 x 960 into a PNG file; false when drawing or encoding failed.
inline bool SaveScreenshot(const std::string& path) {
    Engine::ImageData image;
    if (!Engine::Display::RenderOffscreen(540, 960, image)) {
        return false;
    }
    auto png = Engine::ImageData::EncodePng(image);
    if (!png.ok()) {
        return false;
    }
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.value().data()), static_cast<std::streamsize>(png.value().size()));
    return true;
}

} // namespace Testing
