#pragma once
// The debug menu: one row per registry entry, built once on the first opening (entries
// registered later get none). Each opening re-reads int getters and tells custom rows Open;
// each closing tells them Close; label and custom rows refresh only while the menu is shown.

#include "core/debug/DebugItemState.h"
#include "core/debug/IDebugMenuScreen.h"
#include "ui/UIBase.h"

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {
class Button;
class GameObject;
class RectTransform;
class ScrollRect;
} // namespace Engine

namespace Talvorin {

class DebugCustom;
class DebugLabel;

class DebugMenu : public Engine::Cloneable<DebugMenu, UIBase>, public IDebugMenuScreen {
public:
    using ItemState = DebugItemState;
    static constexpr const char* kTemplatePath = "Assets/Prefabs/UI/DebugMenu.prefab";
    // Above the dialogs (ApplicationManager::kDialogSortingOrder).
    static constexpr int kSortingOrder = 200;

    Engine::Ref<Engine::Button> closeBtn;
    Engine::Ref<Engine::ScrollRect> scrollView;
    Engine::Ref<Engine::RectTransform> scrollViewContent;
    Engine::Ref<Engine::GameObject> debugItemFieldTemplate;

    void Initialize() override;
    void Shutdown() override;
    void OnEnable() override;
    void OnDisable() override;
    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

    void cbClose();
    void DestroyDebugItems();
    bool BuiltDebugItems() const { return builtDebugItems; }
    // The row of the entry with that label; none before the rows are built.
    Engine::GameObject* FindRow(const std::string& label) const;

    static void Build(Engine::GameObject& root);

private:
    void BuildDebugItemFields();
    void StartDebugLabelPolling();
    void StopDebugLabelPolling();
    void OnOpenInitialValue();
    void OnClose();

    static Engine::Routine LabelRefresh(DebugLabel* label);
    static Engine::Routine CustomRefresh(DebugCustom* custom);

    bool builtDebugItems = false;
    std::vector<Engine::RoutineHandle> mPolling;
    std::uint64_t mCloseToken = 0;
    bool mCloseListening = false;
};

} // namespace Talvorin
