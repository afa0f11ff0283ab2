/*
 * Applies what a bundle carries beyond its assets and then, if asked, registers it with
 * AssetBundleMan. The sheet and the routes are read straight from the bundle passed in, so they
 * don't depend on its registration.
 */
#include "core/bundles/AssetBundleInstaller.h"

#include "core/app/ApplicationManager.h"
#include "core/bundles/AssetBundleMan.h"
#include "core/bundles/AssetLoader.h"
#include "core/localization/LocalizationManager.h"

#include "foundation/Logger.h"

#include "engine/io/AssetBundle.h"

namespace Talvorin {

void AssetBundleInstaller::Install(const std::shared_ptr<Engine::AssetBundle>& bundle, bool registerBundle) {
    if (!bundle)
        return;
    // A missing sheet or route file is logged and the rest goes on, so the bundle is still
    // registered and the data in use before stays. Without a LocalizationManager a sheet that was
    // found is dropped silently.
    if (bundle->name() == "misc") {
        auto sheet = AssetLoader<TextAsset>::Load(*bundle, kTitleSheetPath);
        if (sheet && LocalizationManager::Instance()) {
            SheetData data;
            data.database = DataBase::Titles;
            data.jsonFile = sheet->text;
            data.sheetName = "Titles";
            LocalizationManager::Instance()->UpdateSheet(data);
        } else if (!sheet) {
            Logger::LogError(std::string("The misc bundle lacks ") + kTitleSheetPath);
        }
        if (auto* app = ApplicationManager::Instance()) {
            if (auto routes = AssetLoader<TextAsset>::Load(*bundle, kRouteDataPath))
                app->SetRouteData(routes);
            else
                Logger::LogError(std::string("The misc bundle lacks ") + kRouteDataPath);
        }
    }
    // With false only the title sheet and routes are taken over; the bundle's assets and scenes
    // can't be found through AssetBundleMan.
    if (registerBundle)
        AssetBundleMan::RegisterBundle(bundle);
}

} // namespace Talvorin
