#pragma once
// The services the save layer calls that live in layers above it, installed by the composition
// root. Until then (tests, early start-up) each is a null object that does nothing.

#include "foundation/Seam.h"
#include "save/IPlayFabSaveData.h"
#include "save/ISaveCatalogue.h"
#include "save/ISpecialEvents.h"
#include "save/IWalletOverlay.h"
#include "save/NotificationImplBase.h"

namespace Talvorin {

class SaveServices {
public:
    static Seam<IPlayFabSaveData>& SaveData();
    static Seam<NotificationImplBase>& NotificationManager();
    static Seam<ISpecialEvents>& SpecialEvents();
    static Seam<IWalletOverlay>& Overlay();
    static Seam<ISaveCatalogue>& Catalogue();

    static void RequestSaveAppData(bool force) { SaveData()->RequestSaveAppData(force); }
    static void RequestSaveStoryData(bool force) { SaveData()->RequestSaveStoryData(force); }
};

} // namespace Talvorin
