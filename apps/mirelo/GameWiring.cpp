#include "GameWiring.h"

#include "BackendContentSource.h"
#include "SaveLayerManagers.h"

#include "core/AppServices.h"
#include "core/AssetBundleMan.h"

#include <memory>

namespace Talvorin {

void GameWiring::Install()
{
    AppServices::SetManagers(std::make_shared<SaveLayerManagers>());
    AssetBundleMan::SetContentBackend(std::make_shared<BackendContentSource>());
}

} // namespace Talvorin
