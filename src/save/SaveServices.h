#pragma once
// The services the save layer calls that live in layers above it. The application manager sets
// them at start-up; each may be missing (tests, early start-up), and a missing one does nothing.

#include "save/IPlayFabSaveData.h"
#include "save/ISaveCatalogue.h"
#include "save/ISpecialEvents.h"
#include "save/IWalletOverlay.h"
#include "save/NotificationImplBase.h"

namespace Talvorin {

class SaveServices {
public:
    static IPlayFabSaveData* SaveData();
    static NotificationImplBase* GetNotificationManager();
    static ISpecialEvents* SpecialEvents();
    static IWalletOverlay* Overlay();
    static ISaveCatalogue* Catalogue();

    static void SetSaveData(IPlayFabSaveData* service);
    static void SetNotificationManager(NotificationImplBase* service);
    static void SetSpecialEvents(ISpecialEvents* service);
    static void SetOverlay(IWalletOverlay* service);
    static void SetCatalogue(ISaveCatalogue* service);

    static void RequestSaveAppData(bool force);
    static void RequestSaveStoryData(bool force);
};

} // namespace Talvorin
