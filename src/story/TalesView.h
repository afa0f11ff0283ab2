#pragma once
// The tales list: an accordion of every tale of every route, highest order first, each banner
// over its description and one button that reads it, or buys it with coins first. Back returns
// to the story home.

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/ButtonHighlight.h"
#include "ui/UIMenuViewWithBack.h"

namespace Engine {
class Button;
class GameObject;
class TextLabel;
} // namespace Engine

namespace Talvorin {

class Accordion;
class ChapterButton;
class TaleBanner;
class TaleData;

class TalesView : public Engine::Cloneable<TalesView, UIMenuViewWithBack> {
public:
    static constexpr float kTitleSpace = 126.0f;
    static constexpr float kSpacerHeight = 20.0f;
    static constexpr float kBottomSpacer = 260.0f;
    static constexpr float kDescPadding = 10.0f;
    static constexpr float kDescMarginWidth = 40.0f;

    Engine::Ref<Accordion> mainAccordion;
    // Banner headers, bodies and spacers of the current build.
    std::vector<Engine::Ref<Engine::GameObject>> ChapterContainers;
    std::vector<Engine::Ref<ChapterButton>> ChapterButtons;
    std::vector<Engine::Ref<TaleBanner>> BookBanners;
    std::vector<Engine::Ref<Engine::TextLabel>> ChapterDesc;
    // The read button's sprites for a free and for a priced tale, highlighted while unread.
    ButtonHighlight normalButton;
    ButtonHighlight pufButton;
    // The read buttons' average height; the section panels stop at their middle.
    float taleButtonHeight = 0.0f;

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
    void AddTale(Accordion& accordion, const TaleData& tale, std::size_t index);
    void ClearList();
    void AddSpacer(float height);
    void SetupSectionBackgrounds();
};

} // namespace Talvorin
