#pragma once
// Types a line out under the control of its text tags, pausing after punctuation and waiting
// for the player's tap. Stepped once a frame by its say dialog; time is the frame time.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "narrative/TextTagToken.h"
#include "narrative/WriterState.h"

namespace Engine {
class GameObject;
} // namespace Engine

namespace Tessel {

class IWriterListener;
class WriterAudio;

class Writer {
public:
    // Shaken by the punch tags; none: `ownObject`.
    Engine::Ref<Engine::GameObject> punchObject;
    float writingSpeed = 60.0f;     // characters per second; 0 or less writes at once
    float punctuationPause = 0.25f; // seconds
    // The unwritten rest of the line is laid out in this colour, so the text does not reflow
    // while it types.
    Engine::Color hiddenTextColor{1, 1, 1, 0};
    bool writeWholeWords = false;
    bool forceRichText = true; // the text object reads markup
    bool instantComplete = true;
    // The object the writer belongs to (its say dialog's); may be none.
    Engine::GameObject* ownObject = nullptr;

    // Ends a running line first, as if it had run out (its completion runs). `stopAudio`: the line's sound (and
    // voice-over) stops when it ends; `waitForVO`: the line holds until the voice-over ends;
    // `voiceOverClip` (content path, may be empty) plays from the line's start.
    void Write(std::string_view content, bool clear, bool waitForInput, bool stopAudio, bool waitForVO,
               std::string_view voiceOverClip, std::function<void()> onComplete);
    void Write(std::string_view content, bool clear, bool waitForInput, std::function<void()> onComplete) {
        Write(content, clear, waitForInput, true, false, {}, std::move(onComplete));
    }
    void Step(float deltaTime);
    // Sets the exit flag: the line ends at the next check.
    void Stop();
    // A tap: skips the rest of the line's delays (instantComplete) or ends a wait for input.
    void OnNextLineEvent();

    // Typing and waits hold while paused and go on where they were; Stop still ends the line.
    bool Paused() const { return mPaused; }
    void SetPaused(bool paused) { mPaused = paused; }
    // The listeners under `ownObject`, found again (they are found once, at the first line).
    void FindListeners();

    bool IsWriting() const { return mWriting; }
    bool IsWaitingForInput() const { return mWaitingForInput; }
    // What the text object shows: the written part, then the rest in the hidden colour.
    const std::string& Text() const { return mText; }
    // What shows before the next line when it does not clear.
    void SetText(std::string text) {
        mText = std::move(text);
        mVisibleSize = mText.size();
    }
    void ClearText() {
        mText.clear();
        mVisibleSize = 0;
    }
    // Raised when a line ends, before its completion action.
    std::function<void()> onLineEnd;
    // The typing sound, told of starts, glyphs, pauses, taps and ends; may be none.
    WriterAudio* audio = nullptr;
    std::string audioClip; // the next line's sound effect (the speaker's); empty: the audio's own

private:
    void Run();
    bool Consume(float& seconds); // spends the frame's time; false when the frame ran out
    void Finish(bool complete);
    std::string OpenMarkup() const;
    std::string CloseMarkup() const;
    void BeginWords(const std::string& words);
    void ShowWritten(); // the text so far with the markup open at this point
    void HandleEffect(const TextTagToken& token);
    void ReadAhead(); // the words still to come up to the next wait-and-clear
    bool VoiceOverPlaying() const;
    void Notify(WriterState state);
    void NotifyGlyph();

    struct Listener {
        Engine::Ref<Engine::Component> component; // a destroyed one is skipped
        IWriterListener* listener;
    };
    std::vector<Listener> mListeners;
    bool mListenersFound = false;
    bool mPaused = false;

    std::vector<TextTagToken> mTokens;
    std::size_t mToken = 0;
    std::string mPlain; // a line without tags, written as one run of words
    bool mPlainPending = false;
    std::function<void()> mOnComplete;
    std::string mText;            // shown
    std::size_t mVisibleSize = 0; // its written part, before the hidden rest
    std::string mReadAhead;
    bool mWriting = false;
    bool mWaitingForInput = false;
    bool mWaitingForVoiceOver = false;
    bool mClearAfterInput = false;
    bool mInputFlag = false;
    bool mExitFlag = false;
    bool mStripLeading = false;
    bool mStopAudio = true;
    float mBudget = 0;
    float mWaitLeft = 0;
    bool mTimedWait = false; // a wait tag's or a punctuation pause, even of 0 s
    // The words being written.
    bool mInWords = false;
    std::string mWords;
    std::string mStartText;
    std::size_t mWritten = 0;
    float mCharLeft = 0;
    // Markup and pace of the line.
    bool mBold = false, mItalic = false, mColor = false, mSize = false;
    std::string mColorText;
    float mSizeValue = 16;
    float mSpeed = 60;
    float mPause = 0.25f;
};

} // namespace Tessel
