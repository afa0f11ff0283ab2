#include "save/SaveServices.h"

#include "engine/core/ResetRegistry.h"
#include "foundation/Logger.h"

namespace Talvorin {
namespace {

struct Services {
    IPlayFabSaveData* saveData = nullptr;
    NotificationImplBase* notifications = nullptr;
    ISpecialEvents* specialEvents = nullptr;
    IWalletOverlay* overlay = nullptr;
    ISaveCatalogue* catalogue = nullptr;
};

Services& Current() {
    static Services services;
    return services;
}

const Engine::ResetRegistration kReset{"Talvorin.SaveServices", [] { Current() = Services{}; }};

} // namespace

IPlayFabSaveData* SaveServices::SaveData() { return Current().saveData; }
NotificationImplBase* SaveServices::GetNotificationManager() { return Current().notifications; }
ISpecialEvents* SaveServices::SpecialEvents() { return Current().specialEvents; }
IWalletOverlay* SaveServices::Overlay() { return Current().overlay; }
ISaveCatalogue* SaveServices::Catalogue() { return Current().catalogue; }

void SaveServices::SetSaveData(IPlayFabSaveData* service) { Current().saveData = service; }
void SaveServices::SetNotificationManager(NotificationImplBase* service) { Current().notifications = service; }
void SaveServices::SetSpecialEvents(ISpecialEvents* service) { Current().specialEvents = service; }
void SaveServices::SetOverlay(IWalletOverlay* service) { Current().overlay = service; }
void SaveServices::SetCatalogue(ISaveCatalogue* service) { Current().catalogue = service; }

void SaveServices::RequestSaveAppData(bool force) {
    if (auto* s = SaveData()) {
        s->RequestSaveAppData(force);
    } else {
        Logger::LogWarning("PlayFabSaveData::RequestSaveAppData() - CANNOT PROCESS REQUEST YET");
    }
}

void SaveServices::RequestSaveStoryData(bool force) {
    if (auto* s = SaveData()) {
        s->RequestSaveStoryData(force);
    } else {
        Logger::LogWarning("PlayFabSaveData::RequestSaveStoryData() - CANNOT PROCESS REQUEST YET");
    }
}

} // namespace Talvorin
