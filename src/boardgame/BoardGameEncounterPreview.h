#pragma once
// The board game's encounters for the debug encounter bench: the lines the game says for a
// character, place and time, and a small stage of its own (the place, the characters at their
// spots, a line that waits for a tap) over the current screen.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/boardgame/BoardGameAvatarType.h"
#include "core/boardgame/BoardGameNodePlace.h"
#include "core/debug/IEncounterPreview.h"
#include "engine/core/Ref.h"

namespace Engine {
class CanvasGroup;
class GameObject;
class Image;
class TextLabel;
class Button;
} // namespace Engine

namespace Talvorin {

class BoardGameEncounterContent;
class ImageGroup;
class QVEncounterString;

class BoardGameEncounterPreview final : public IEncounterPreview {
public:
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kSlideSeconds = 0.3f;

    ~BoardGameEncounterPreview() override;

    // Replaces the shipped encounter texts, places and portraits (tests).
    void UseContent(std::shared_ptr<BoardGameEncounterContent> content) { mContent = std::move(content); }

    std::optional<Line> DayLine(int character, int place, bool night) override;
    std::optional<Line> NightLine(int nightIndex, int character, bool win) override;
    std::optional<Line> FamiliarLine(const std::string& member, int place, bool night) override;
    std::optional<Meeting> MeetingText(int place, bool night, int first, int second) override;
    std::string Avatar(int character) override;
    bool HasBackground(int place, bool night) override;

    void SoftClose() override;
    void FadeView(int place, bool night, bool in, Done done) override;
    void Show(int character, const std::vector<std::string>& sprites, Spot from, Spot to, bool faceRight,
              Done done) override;
    void ChangePortrait(int character, const std::vector<std::string>& sprites) override;
    void BringToFront(int character) override;
    void Say(const std::string& text, Done done) override;
    void Hide(int character, Spot to, Done done) override;

    // What tests read and press.
    Engine::GameObject* Root() const;
    Engine::Button* ContinueButton() const;
    ImageGroup* Portrait(int character) const;

private:
    BoardGameEncounterContent& Content();
    // The line as the play page draws it: `owner`'s parts at that place and time.
    std::optional<Line> LineOf(const QVEncounterString* line, BoardGameAvatarType owner, BoardGameNodePlace place,
                               bool night);
    Engine::GameObject& EnsureRoot();

    std::shared_ptr<BoardGameEncounterContent> mContent;

    Engine::Ref<Engine::GameObject> mRoot;
    Engine::Ref<Engine::CanvasGroup> mGroup;
    Engine::Ref<Engine::Image> mBackground;
    Engine::Ref<Engine::GameObject> mCharacters;
    Engine::Ref<Engine::GameObject> mSay;
    Engine::Ref<Engine::TextLabel> mSayText;
    Engine::Ref<Engine::Button> mContinue;
    std::map<int, Engine::Ref<ImageGroup>> mPortraits;
};

} // namespace Talvorin
