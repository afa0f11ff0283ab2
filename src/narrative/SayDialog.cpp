/*
 * Runs a dialogue box that writes one line at a time and fades around it. Say starts a line
 * through DoSay at once or, when the writer is busy, stops it and queues the line; Update steps
 * the writer and starts queued lines once it is free. LateUpdate works out the fade and finally
 * deactivates the object. The dialogs share a registry, one active dialog and one speaker, so
 * SetCharacter has to come before the Say it belongs to.
 */
#include "narrative/SayDialog.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Time.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "narrative/Character.h"
#include "narrative/DialogInput.h"
#include "narrative/NarrativeLog.h"
#include "narrative/Stage.h"
#include "narrative/WriterAudio.h"

namespace Tessel {

namespace {

// The pointers own nothing; each dialog removes itself from the list and from active in OnDestroy.
struct Shared {
    std::vector<SayDialog*> dialogs; // in creation order
    SayDialog* active = nullptr;
    Character* speaking = nullptr;
};

Shared& Statics() {
    static Shared shared;
    static const Engine::ResetRegistration reset{"Tessel::SayDialog", [] { shared = Shared{}; }};
    return shared;
}

} // namespace

// Copies settings only. Queued lines, fade state and the writer's links to its object, audio and
// callback are left out, since they belong to the original; Awake sets those links for the copy.
SayDialog::SayDialog(const SayDialog& other)
    : Cloneable(other), fadeDuration(other.fadeDuration), continueButton(other.continueButton),
      fitTextWithImage(other.fitTextWithImage), closeOtherDialogs(other.closeOtherDialogs) {
    writer.writingSpeed = other.writer.writingSpeed;
    writer.punctuationPause = other.writer.punctuationPause;
    writer.instantComplete = other.writer.instantComplete;
    writer.hiddenTextColor = other.writer.hiddenTextColor;
    writer.writeWholeWords = other.writer.writeWholeWords;
    writer.forceRichText = other.writer.forceRichText;
    writer.punchObject = other.writer.punchObject;
}

// Covers a dialog destroyed without an earlier OnDestroy. A second run does no harm, as removing
// an absent pointer changes nothing.
SayDialog::~SayDialog() { OnDestroy(); }

// The first dialog created becomes the active one if none was chosen, and stays so for later
// calls. Returns null, after a warning, when no dialog is registered.
SayDialog* SayDialog::GetSayDialog() {
    Shared& s = Statics();
    if (!s.active && !s.dialogs.empty())
        s.active = s.dialogs.front();
    if (!s.active)
        Engine::Debug::LogWarning("No SayDialog found in scene!");
    return s.active;
}

SayDialog* SayDialog::ActiveSayDialog() { return Statics().active; }
void SayDialog::SetActiveSayDialog(SayDialog* dialog) { Statics().active = dialog; }
Character* SayDialog::SpeakingCharacter() { return Statics().speaking; }

void SayDialog::Awake() {
    auto& dialogs = Statics().dialogs;
    // A repeated Awake must not register the dialog twice.
    if (std::find(dialogs.begin(), dialogs.end(), this) == dialogs.end())
        dialogs.push_back(this);
    writer.ownObject = &gameObject();
    // The next line's speaker may already be set when an ended line is logged.
    writer.onLineEnd = [this] { NarrativeLog::Instance().AddLine({mLineName, writer.Text()}); };
    WriterAudio* audio = gameObject().GetComponent<WriterAudio>();
    writer.audio = audio ? audio : &gameObject().AddComponent<WriterAudio>();
    Input();
}

// Finds or adds the component on first use and keeps it. Awake calls this so that input exists
// before the first line.
DialogInput& SayDialog::Input() {
    if (!mInput) {
        DialogInput* input = gameObject().GetComponent<DialogInput>();
        mInput = input ? input : &gameObject().AddComponent<DialogInput>();
    }
    return *mInput;
}

void SayDialog::VisitReferences(Engine::ReferenceVisitor& visitor) {
    visitor.Visit(continueButton);
    visitor.Visit(writer.punchObject);
}

void SayDialog::PlayContinueButtonAnimation(bool play) {
    Engine::GameObject* button = continueButton.Get();
    if (!button)
        return;
    Engine::Transform& transform = button->transform();
    // The old pulse is killed and the scale restored first, so repeated calls neither stack pulses
    // nor leave the button at half size.
    Engine::Tweens::Kill(&transform);
    transform.SetLocalScale({1, 1, 1});
    if (!play)
        return;
    Engine::Sequence pulse = Engine::Tweens::Sequence();
    pulse.Append(Engine::DOScale(transform, 0.5f, 0.4f).SetEase(Engine::Ease::OutQuad))
        .Append(Engine::DOScale(transform, 1.0f, 0.4f).SetEase(Engine::Ease::OutQuad))
        .SetLoops(-1)
        .SetTarget(&transform);
}

void SayDialog::OnDestroy() {
    Shared& s = Statics();
    s.dialogs.erase(std::remove(s.dialogs.begin(), s.dialogs.end(), this), s.dialogs.end());
    if (s.active == this)
        s.active = nullptr;
}

void SayDialog::Update() {
    writer.Step(Engine::Time::DeltaTime());
    // The writer is stepped first, so a line that ends in this frame can make way for the next one
    // at once. The test is repeated because a started line normally makes the writer busy again.
    while (!mPending.empty() && !WriterBusy()) {
        PendingLine line = std::move(mPending.front());
        mPending.pop_front();
        DoSay(std::move(line));
    }
}

void SayDialog::LateUpdate() {
    const float dt = Engine::Time::DeltaTime();
    if (writer.IsWriting()) {
        mTargetAlpha = 1;
        // Renewed while writing, so the fade-out waits about 0.1 seconds after the text ends and a
        // line that follows quickly does not make the box flicker.
        mFadeCoolDown = 0.1f;
    } else if (mFadeWhenDone && mFadeCoolDown <= 0) {
        mTargetAlpha = 0;
    } else {
        mFadeCoolDown = std::max(0.0f, mFadeCoolDown - dt);
    }
    if (fadeDuration <= 0) {
        mAlpha = mTargetAlpha;
    } else {
        // A full fade takes fadeDuration seconds: with 0.5 and a frame of 0.125, the step is 0.25
        // and four frames go from 1 to 0. The min and max keep it from overshooting.
        const float step = dt / fadeDuration;
        mAlpha = mAlpha < mTargetAlpha ? std::min(mTargetAlpha, mAlpha + step) : std::max(mTargetAlpha, mAlpha - step);
    }
    if (Engine::GameObject* button = continueButton.Get(); button && button->activeSelf() != writer.IsWaitingForInput())
        button->SetActive(writer.IsWaitingForInput());
    // A pending line keeps the object active even at zero alpha, because Update still has to start
    // it.
    if (mAlpha <= 0 && mTargetAlpha <= 0 && !writer.IsWriting() && mPending.empty())
        gameObject().SetActive(false);
}

void SayDialog::Say(std::string_view text, bool clearPrevious, bool waitForInput, bool fadeWhenDone, bool stopVoiceover,
                    bool waitForVO, std::string_view voiceOverClip, std::function<void()> onComplete) {
    PendingLine line{
        std::string(text),          clearPrevious,        waitForInput, fadeWhenDone, stopVoiceover, waitForVO,
        std::string(voiceOverClip), std::move(onComplete)};
    // The line is queued even though the writer was just stopped; Update starts it once the writer
    // reports that it is free.
    if (WriterBusy()) {
        writer.Stop();
        mPending.push_back(std::move(line));
        return;
    }
    DoSay(std::move(line));
}

void SayDialog::DoSay(PendingLine line) {
    if (closeOtherDialogs) {
        for (SayDialog* other : Statics().dialogs) {
            if (other != this)
                other->gameObject().SetActive(false);
        }
    }
    gameObject().SetActive(true);
    mFadeWhenDone = line.fadeWhenDone;
    mTargetAlpha = 1;
    // Fixed for this line, because SetCharacter can change mNameText while it is still being
    // written.
    mLineName = mNameText;
    const Character* speaker = Statics().speaking;
    writer.audioClip = speaker ? speaker->soundEffect : std::string();
    writer.Write(line.text, line.clearPrevious, line.waitForInput, line.stopVoiceover, line.waitForVO,
                 line.voiceOverClip, std::move(line.onComplete));
}

void SayDialog::SetCharacter(Character* character) {
    // Null means no speaker: name, image and shared speaker are cleared, while the name colour and
    // the stages' dimming stay as they are.
    if (!character) {
        mCharacterImage.clear();
        mNameText.clear();
        Statics().speaking = nullptr;
        return;
    }
    // Dimming follows a change of speaker only: an undim by the story stays for the same one.
    const bool changed = Statics().speaking != character;
    Statics().speaking = character;
    if (changed) {
        for (Stage* stage : Stage::ActiveStages()) {
            if (stage->dimPortraits)
                stage->DimNonSpeaking(character);
        }
    }
    mNameText = character->NameText();
    mNameColor = character->nameColor;
}

void SayDialog::NextLine() { writer.OnNextLineEvent(); }

// Queued lines are dropped without calling their onComplete. The queue goes first, so nothing is
// left for Update to start after the stop.
void SayDialog::Clear() {
    mPending.clear();
    writer.ClearText();
    writer.Stop();
}

} // namespace Tessel
