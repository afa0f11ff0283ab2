#pragma once
// The stage that code talks through without a flowchart (tarot readings, the board game):
// it loads characters and views, shows portraits, says lines, offers choices and moves the
// camera. Every request calls back through a token; a request cancelled by StopSayDialog,
// StopMenu or SoftClose never calls back, even when its dialog or tween still finishes.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/app/TarotCharacters.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "narrative/FacingDirection.h"
#include "narrative/PortraitOptions.h"
#include "runtime/Enum.h"

#include "engine/core/GameObject.h"
#include "engine/world/Camera.h"
#include "narrative/DialogInput.h"
#include "narrative/MenuDialog.h"
#include "narrative/SayDialog.h"
#include "narrative/Stage.h"
#include "narrative/commands/JuicyMenu.h"

namespace Engine {
class RectTransform;
class Texture2D;
} // namespace Engine

namespace Tessel {

class Character;
class DialogInput;
class View;

class DialogController : public Engine::Cloneable<DialogController> {
public:
    enum class StagePosition { None, Middle, Left, Right, OffscreenLeft, OffscreenRight };
    RUNTIME_NESTED_ENUM(StagePosition, None, Middle, Left, Right, OffscreenLeft, OffscreenRight)
    enum class CallbackTokenType {
        Unknown,
        PortraitFade,
        Say,
        SayTextArray,
        Portrait,
        FadeToView,
        Menu,
        MoveToView,
        SayGendered,
        ShakeCamera,
        MenuTimer,
        AlphaToView
    };
    struct TarotCharacter {
        Talvorin::TarotCharacters character = Talvorin::TarotCharacters::None;
        Engine::GameObject* prefab = nullptr; // holds the Character
    };
    using Sprites = std::vector<std::string>; // portrait layers by content path

    Engine::Ref<SayDialog> sayDialog;
    Engine::Ref<MenuDialog> menuDialog;
    Engine::Ref<Engine::Camera> storyCamera;
    Engine::Ref<Stage> stageDialog;
    Engine::Ref<Engine::GameObject> characterFolder;
    Engine::Ref<Engine::GameObject> viewFolder;
    // None: the say dialog's own.
    Engine::Ref<DialogInput> dialogInput;
    // The say dialog's full-screen tap target; may be none.
    Engine::Ref<Engine::GameObject> storyDialogButton;
    std::vector<TarotCharacter> characterPrefabs;
    // What this stage's screen fades show; a 32 x 32 black one is made when none is set.
    std::shared_ptr<Engine::Texture2D> fadeToBlackTexture;

    static DialogController* Instance();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

    Stage* ActiveStage() const;
    void SetActiveStage(Stage* stage) { mActiveStage = stage; }
    void ResetActiveStage() { mActiveStage = nullptr; }

    Character* GetCharacter(Talvorin::TarotCharacters character) { return LoadCharacter(character); }
    Character* LoadCharacter(Talvorin::TarotCharacters character);
    View* LoadView(const View& viewTemplate, std::string name = {});
    Engine::RectTransform* GetStagePosition(StagePosition position) const;
    std::vector<View*> LoadedViews() const;
    std::vector<Character*> LoadedCharacters() const;

    // "{$gender}" by the pronoun set, then "{$nombre}" by the player's name.
    static std::string SubstituteName(const std::string& text);

    void Say(Character* character, const std::string& text, std::function<void()> onDone, bool waitForInput = true,
             bool fadeWhenDone = true);
    void SayGendered(Character* character, const std::string& theyThem, const std::string& heHim,
                     const std::string& sheHer, std::function<void()> onDone, bool waitForInput = true,
                     bool fadeWhenDone = true);
    // A tarot line: any record with the fields text0..2, dText0..2, expression, isGendered and
    // useDynamicText. A named expression (a portrait of the character) shows at once first when
    // the character is on the active stage.
    template <class CharacterText>
    void SayText(Character* character, const CharacterText& line, std::function<void()> onDone,
                 bool waitForInput = true, bool fadeWhenDone = true) {
        const bool dynamic = line.useDynamicText;
        SayLine(character,
                {dynamic ? line.dText0 : line.text0, dynamic ? line.dText1 : line.text1,
                 dynamic ? line.dText2 : line.text2},
                line.expression, line.isGendered, std::move(onDone), waitForInput, fadeWhenDone);
    }
    // Texts: they/them (or the only one), he/him, she/her.
    void SayLine(Character* character, const std::array<std::string, 3>& texts, const std::string& expression,
                 bool isGendered, std::function<void()> onDone, bool waitForInput = true, bool fadeWhenDone = true);
    void SayTextArray(Character* character, std::vector<std::string> texts, std::size_t index,
                      std::function<void()> onTextDone, std::function<void(std::size_t)> onEntryDone,
                      bool waitForInput = true, bool fadeWhenDone = true);

    void PortraitShow(Character* character, Sprites sprites, float fadeDuration, float moveDuration, StagePosition from,
                      StagePosition to, std::function<void()> onDone, bool waitUntilFinished,
                      FacingDirection facing = FacingDirection::None);
    void PortraitChangeExpression(Character* character, Sprites sprites, std::function<void()> onDone,
                                  bool waitUntilFinished = false);
    void PortraitHide(Character* character, float fadeDuration, float moveDuration, StagePosition to,
                      std::function<void()> onDone, bool waitUntilFinished);
    void PortraitReplace(Character* replaced, Character* character, Sprites sprites, float fadeDuration,
                         float moveDuration, StagePosition from, std::function<void()> onDone, bool waitUntilFinished);
    void MoveToFront(Character* character);
    void PortraitFade(Character* character, float alpha, float duration, std::function<void()> onDone);

    void FadeToView(View* view, float duration, bool fadeOut, std::function<void()> onDone);
    // The view's own picture fades out or in.
    void AlphaToView(View* view, float duration, bool fadeOut, std::function<void()> onDone);
    void MoveToView(float duration, View* view, std::function<void()> onDone);
    void ShakeCamera(float duration, float strength, std::function<void()> onDone);

    void Menu(const std::string& text, std::function<void(const std::string&)> onSelected) {
        Menu(text, false, {}, std::move(onSelected));
    }
    // A juicy option stands on a priced stand-in command: with a cost it is paid through the
    // coin spend first and then owned as that command's paid choice.
    void Menu(const std::string& text, bool juicy, const MenuDialog::OptionConfiguration& configuration,
              std::function<void(const std::string&)> onSelected);
    void MenuTimer(float duration, std::function<void(const std::string&)> onDone, const std::string& defaultText);

    void PlayContinueButtonAnimation(bool play);
    // Disable: the tap target hides when `hideButton` (else shows) and taps stop counting;
    // enable: the tap target shows and taps count in `clickMode`.
    void DisableDialogInput(bool disable, bool hideButton, DialogInput::ClickMode clickMode);
    // Moves the line on as a tap would.
    void ForceNextLine();

    void StopSayDialog();
    void StopMenu();
    void ClearLoadedViews();
    void SoftClose();
    void Close();

    // Tokens (exposed for tests of cancellation).
    std::int32_t GetCallbackToken(CallbackTokenType type);
    CallbackTokenType TokenType(std::int32_t token) const;
    void ResetTokenType(CallbackTokenType type);
    void ResetTokens() { mTokens.clear(); }

private:
    void RunPortrait(PortraitOptions options, float fadeDuration, float moveDuration, bool waitUntilFinished,
                     std::function<void()> onDone);
    // The caller's callback, run only while its token lives; the token is released after.
    std::function<void()> Guard(CallbackTokenType type, std::function<void()> callback);

    DialogInput* Input() const;

    // Stand-ins for the choice commands that tarot screens do not have (item id -1).
    Tessel::Menu mFakeMenu;
    JuicyMenu mFakeJuicyMenu;
    Stage* mActiveStage = nullptr;
    std::map<StagePosition, std::string> mStagePositionToName;
    // Held by Ref: the scene may destroy them before this stage closes.
    std::vector<Engine::Ref<View>> mLoadedViews;
    std::vector<Engine::Ref<Character>> mLoadedCharacters;
    float mViewLastX = 0;
    std::int32_t mCallBackTokenCounter = -1;
    std::map<std::int32_t, CallbackTokenType> mTokens;
};

} // namespace Tessel
