#pragma once
// The daily check-in popup over the character choice: it runs the day's check-in, shows the
// seven days with their coins, animates today's icon, fades in what was received and lets the
// host say the day's lines; when the host is done it asks its owner to close it.

#include <functional>
#include <string>
#include <vector>

#include "core/app/TarotCharacters.h"
#include "dailies/CharacterText.h"
#include "dailies/DailyTarotManager.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"

namespace Engine {
class CanvasGroup;
class Image;
class TextLabel;
} // namespace Engine

namespace Tessel {
class DialogController;
}

namespace Talvorin {

class TarotDayIcon;
class TarotDayReadingIcon;
class TarotSayBox;

class TarotCheckInView : public Engine::Cloneable<TarotCheckInView> {
public:
    Engine::Ref<Engine::TextLabel> instructionalText;
    std::vector<Engine::Ref<TarotDayIcon>> days;
    Engine::Ref<TarotDayReadingIcon> day7Icon;
    Engine::Ref<Engine::CanvasGroup> container;
    Engine::Ref<Engine::Image> background;
    Engine::Ref<TarotSayBox> sayBox;

    void OnDisable() override;
    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

    void Initialize(std::function<void()> closeMe);
    void DoPopupIntro(std::function<void()> done);
    void Shutdown();

    TarotCharacters CharacterToShow() const { return characterToShow; }
    std::int32_t DayToRedeem() const { return dayToRedeem; }
    bool IsFTUE_Active() const { return isFTUE_Active; }
    const std::vector<CharacterText>& CheckInText() const { return checkInText; }

private:
    void ShowCharacter();
    void MakeCharacterTalk();
    void SayCheckInLine(std::size_t index);
    void RedeemToday(std::function<void()> then);
    // Cut short, the owner's done callback still runs, so what it holds (an input block) is let go.
    void EndIntro();

    Tessel::DialogController* dc = nullptr;
    TarotCharacters characterToShow = TarotCharacters::None;
    std::vector<CharacterText> checkInText;
    std::int32_t dayToRedeem = -1;
    std::function<void()> closeMe;
    bool isFTUE_Active = false;
    std::string day7Text;
    std::vector<int> dayCoins;
    bool coinEventsPaused = false;
    Engine::Sequence mIntro;
    std::function<void()> mIntroDone;
};

} // namespace Talvorin
