#pragma once
// The box that shows spoken lines and narration: speaker name, optional image and the story
// text its writer types. A tap (NextLine) moves the writer on; a finished line goes to the
// narrative log. No dialog is ever made from a template when a scene lacks one.

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "narrative/Writer.h"

namespace Tessel {

class Character;
class DialogInput;

class SayDialog : public Engine::Cloneable<SayDialog> {
public:
    float fadeDuration = 0.25f;
    // Shown exactly while the writer waits for a tap; may be none.
    Engine::Ref<Engine::GameObject> continueButton;
    Writer writer;
    // The story text is narrowed beside a shown character image.
    bool fitTextWithImage = true;
    // A line here deactivates every other say dialog.
    bool closeOtherDialogs = false;

    SayDialog() = default;
    SayDialog(const SayDialog& other);
    ~SayDialog() override;

    // The active dialog, else the first that exists (which becomes active); none warns
    // "No SayDialog found in scene!".
    static SayDialog* GetSayDialog();
    static SayDialog* ActiveSayDialog();
    static void SetActiveSayDialog(SayDialog* dialog);
    // The character whose line shows now, if any.
    static Character* SpeakingCharacter();

    void Awake() override;
    void VisitReferences(Engine::ReferenceVisitor& visitor) override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // `voiceOverClip` (may be empty) plays in place of the speaker's sound effect. A line said
    // while another is written or waits ends that one first (logged, its completion run) and
    // starts once the writer is free.
    void Say(std::string_view text, bool clearPrevious, bool waitForInput, bool fadeWhenDone, bool stopVoiceover,
             bool waitForVO, std::string_view voiceOverClip, std::function<void()> onComplete);
    void Say(std::string_view text, bool clearPrevious, bool waitForInput, bool fadeWhenDone,
             std::function<void()> onComplete) {
        Say(text, clearPrevious, waitForInput, fadeWhenDone, true, false, {}, std::move(onComplete));
    }
    void SetCharacter(Character* character);
    // None hides the image.
    void SetCharacterImage(std::string_view spritePath) { mCharacterImage = spritePath; }
    // A tap on the dialog, or the fast-forward.
    void NextLine();
    void Stop() { writer.Stop(); }
    void Clear();
    void SetFadeWhenDone(bool fade) { mFadeWhenDone = fade; }
    // The continue button's endless pulse, or its rest at scale 1.
    void PlayContinueButtonAnimation(bool play);
    // The taps that move this dialog's writer on.
    DialogInput& Input();

    const std::string& NameText() const { return mNameText; }
    const std::string& NameColor() const { return mNameColor; }
    const std::string& StoryText() const { return writer.Text(); }
    const std::string& CharacterImage() const { return mCharacterImage; }
    float Alpha() const { return mAlpha; }

private:
    struct PendingLine {
        std::string text;
        bool clearPrevious, waitForInput, fadeWhenDone, stopVoiceover, waitForVO;
        std::string voiceOverClip;
        std::function<void()> onComplete;
    };
    void DoSay(PendingLine line);
    bool WriterBusy() const { return writer.IsWriting() || writer.IsWaitingForInput(); }

    DialogInput* mInput = nullptr;
    std::deque<PendingLine> mPending;
    std::string mLineName; // the speaker's name when the line began, for its log entry
    std::string mNameText;
    std::string mNameColor = "#ffffff";
    std::string mCharacterImage;
    bool mFadeWhenDone = true;
    float mAlpha = 0;
    float mTargetAlpha = 0;
    float mFadeCoolDown = 0;
};

} // namespace Tessel
