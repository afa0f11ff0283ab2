#pragma once
// The story's text log as a dialog over the scene: opened and closed from the header's log
// button; the close button and the back key close it.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/IAndroidBackButtonHandler.h"

namespace Engine {
class Button;
} // namespace Engine

namespace Tessel {

class NarrativeLogMenu;

class TextLogDialog : public Engine::Cloneable<TextLogDialog>, public Talvorin::IAndroidBackButtonHandler {
public:
    static constexpr const char* kTemplatePath = "Assets/Prefabs/Story/TextLogDialog.prefab";

    Engine::Ref<Engine::Button> closeButton;
    Engine::Ref<NarrativeLogMenu> narrativeMenu;

    // Registers the template builder (once per process reset).
    static void Register();
    // The header's log button: opens the log under the dialog layer, or closes the open one.
    static void Toggle();
    static TextLogDialog* Instance();

    void Awake() override;
    void OnDestroy() override;
    void Setup();
    void ToggleLog();
    static bool IsLogActive();
    void Shutdown();
    Engine::Button* GetBackButton() override;
    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

private:
    bool mSetUp = false;
};

} // namespace Tessel
