#pragma once
// The persistent "@keyupdater" object's component: one key-regeneration step per frame while
// enabled. It starts disabled; the login load switches it on once the records are in.

#include <string_view>

#include "engine/core/Component.h"

namespace Talvorin {

class AppSaveFileManager;

class KeyUpdater : public Engine::Cloneable<KeyUpdater> {
public:
    static constexpr std::string_view kObjectName = "@keyupdater";

    void SetManager(AppSaveFileManager* manager) { mManager = manager; }
    void Update() override;

    // The persistent "@keyupdater" object, its updating switched off until the records are in.
    static KeyUpdater& Create(AppSaveFileManager& manager);
    // Finds "@keyupdater" and switches its updating; nothing when the object is missing.
    static void SetUpdating(bool enabled);

private:
    AppSaveFileManager* mManager = nullptr; // lives for the whole run
};

} // namespace Talvorin
