#pragma once
// The tales list: an accordion of every tale of every route, highest order first, each banner
// over its description and one button that reads it, or buys it with coins first. Back returns
// to the story home.

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/UIMenuViewWithBack.h"

namespace Engine {
class Button;
class GameObject;
} // namespace Engine

namespace Talvorin {

class Accordion;
class TaleData;

class TalesView : public Engine::Cloneable<TalesView, UIMenuViewWithBack> {
public:
    static constexpr float kBannerHeight = 110.0f;
    static constexpr float kBodyHeight = 330.0f;
    static constexpr float kSpacerHeight = 20.0f;
    static constexpr float kBottomSpacer = 260.0f;

    // The tales' accordion; without one (a bare template) the tales go into `listContent`.
    Engine::Ref<Accordion> mainAccordion;
    Engine::Ref<Engine::GameObject> listContent;
    std::vector<Engine::Ref<Engine::Button>> ChapterButtons;

    void Initialize() override;
    void Shutdown() override;
    bool Back() override;
    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

    // Rich text of one tale: title, "new" mark, description, featured characters, premium note.
    static std::string BuildString(const std::string& title, const std::string& description, bool isNew, bool premium,
                                   std::int32_t featured);
    void ShowTalePurchaseDialog(const TaleData& tale);

private:
    void OnTalePressed(const std::string& sceneName);
    void OpenTale(const TaleData& tale);
    void ClearList();
    void AddSpacer(float height);

    // Headers, bodies and spacers of the list.
    std::vector<Engine::Ref<Engine::GameObject>> containers;
};

} // namespace Talvorin
