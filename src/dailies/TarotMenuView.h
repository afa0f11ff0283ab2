#pragma once
// The reading menu of the chosen character: their welcome line, the three-card reading and
// their specialty reading, each free while free readings are held and priced otherwise, and
// the about dialog. During the tutorial only free readings can be chosen.

#include <string>

#include "core/app/TarotCharacters.h"
#include "dailies/CharacterText.h"
#include "dailies/TarotCardLayout.h"
#include "engine/core/Ref.h"
#include "ui/UIMenuViewWithBack.h"

namespace Engine {
class Button;
class GameObject;
class TextLabel;
} // namespace Engine

namespace Tessel {
class DialogController;
}

namespace Talvorin {

class TarotOptionButton;
class TarotView;

class TarotMenuView : public Engine::Cloneable<TarotMenuView, UIMenuViewWithBack> {
public:
    static inline TarotCharacters characterToShow = TarotCharacters::Kesh;

    Engine::Ref<TarotOptionButton> button1;
    Engine::Ref<TarotOptionButton> button2;
    Engine::Ref<Engine::Button> aboutButton;
    Engine::Ref<Engine::TextLabel> aboutButtonText;
    Engine::Ref<Engine::GameObject> buttonBlock;

    void Initialize() override;
    void Shutdown() override;
    bool OnGoBack() override;
    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

    void HandleAboutButton();
    void StartReading(CardLayout layout);
    void GotoReading(CardLayout layout);
    static CardLayout GetSpecialtyLayout(ReadingType type);
    static std::string GetAboutTextKey(ReadingType type);
    const std::string& DialogString() const { return dialogString; }

private:
    struct Reading {
        ReadingType type = ReadingType::None;
        std::string name;
        std::int32_t price = 0;
        std::string label;
        std::int32_t held = 0;
        bool hasCost = false;
    };
    TarotView* Group() const;
    Reading MakeReading(ReadingType type, std::int32_t price) const;
    void Choose(const Reading& reading, CardLayout layout, bool recordAlways);

    Tessel::DialogController* dc = nullptr;
    std::string dialogString;
    bool ftueActive = false;
    Reading reading3Card;
    Reading readingSpecialty;
};

} // namespace Talvorin
