#pragma once
// The debug panel's view, built in code on the panel's object: the root "ViewportDebugPanel"
// drawn over everything (sorting order 32767), the category toggles, the fields, a scrolling
// console and the LOCK, CLEAR, IGNORE DEFLOG, SHOW ALL and HIDE ALL buttons. Each frame it
// brings its rows in line with the model (DebugPanel).

#include "debug/DebugPanel.h"
#include "debug/PanelState.h"

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Button;
class CanvasGroup;
class Font;
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
} // namespace Engine

namespace Kestro {

class DebugPanelField;

class DebugPanelViewport : public Engine::Cloneable<DebugPanelViewport> {
public:
    static constexpr const char* kRootName = "ViewportDebugPanel";
    static constexpr int kSortingOrder = 32767;
    static constexpr const char* kFontName = "Arial.ttf";
    static constexpr std::size_t kConsoleRows = DebugPanel::kConsoleLines;
    static constexpr float kConsolePadding = 16; // the content's left padding

    Engine::Ref<Engine::RectTransform> categoriesRect, fieldsRect, consoleRect;
    Engine::Ref<Engine::Button> clearButton, ignoreButton, showAllButton, hideAllButton;
    Engine::Ref<Engine::Image> ignoreButtonImg;
    Engine::Ref<Engine::CanvasGroup> panelGroup, rootGroup, consoleGroup;
    Engine::Ref<Engine::RectTransform> consoleContentRect;
    Engine::Ref<Engine::ScrollRect> consoleScrollRect;
    PanelState uiState = PanelState::Full;
    bool fieldsListChanged = false;
    std::map<std::string, Engine::Ref<Engine::Button>> categories;
    std::map<std::string, Engine::Ref<DebugPanelField>> fields;
    std::vector<std::string> keys;
    Engine::Color systemColor{0.4f, 1, 0.6f, 1};
    Engine::Color warningColor{0.9f, 0.9f, 0.4f, 1};
    Engine::Color errorColor{1, 0.4f, 0.4f, 1};
    static constexpr Engine::Color kControlColor{1, 1, 1, 0.5f};

    static DebugPanelViewport* main();
    // The core font of the panel, "Arial.ttf" to the texts (DejaVu Sans, which we may ship).
    static std::shared_ptr<Engine::Font> arial();

    void Lock(PanelState state);
    void Lock();
    void IngorDefLog(bool ignore);
    static void RemoveField(const std::string& name);
    std::vector<std::string> GetConsoleStringsSlow() const;
    Engine::Button& CreateButton(const std::string& name, const std::string& label, Engine::Color color,
                                 Engine::GameObject& parent);
    Engine::Color GetColorbyCategory(const std::string& category) const;
    Engine::GameObject* Root() const { return mRoot.Get(); }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

private:
    void BuildInterface();
    void BuildConsole(Engine::GameObject& parent);
    void RefreshFields();
    void RefreshCategories();
    void RefreshConsole();
    void CreateField(const std::string& name);
    Engine::GameObject* NewConsoleRow(const std::string& name, Engine::GameObject& content);
    void SortFields();
    void PressCategory(const std::string& category);
    Engine::Routine SortFieldsNextFrame();

    Engine::Ref<Engine::GameObject> mRoot;
    Engine::Ref<Engine::GameObject> mControls;
    Engine::RoutineHandle mSorting{};
    bool mSortQueued = false;
    float mConsoleWidth = -1;
    int mScrollFrames = 0;
};

} // namespace Kestro
