#pragma once
// Types a line out under the control of its text tags, pausing after punctuation and waiting
// for the player's tap. Stepped once a frame by its say dialog; time is the frame time.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "narrative/TextTagToken.h"

namespace Tessel {

class WriterAudio;

class Writer {
public:
    float writingSpeed = 60.0f;     // characters per second; 0 or less writes at once
    float punctuationPause = 0.25f; // seconds
    bool instantComplete = true;

    // Ends a running line first (without its completion).
    void Write(std::string_view content, bool clear, bool waitForInput, std::function<void()> onComplete);
    void Step(float deltaTime);
    // Sets the exit flag: the line ends at the next check.
    void Stop();
    // A tap: skips the rest of the line's delays (instantComplete) or ends a wait for input.
    void OnNextLineEvent();

    bool IsWriting() const { return mWriting; }
    bool IsWaitingForInput() const { return mWaitingForInput; }
    const std::string& Text() const { return mText; }
    void ClearText() { mText.clear(); }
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

    std::vector<TextTagToken> mTokens;
    std::size_t mToken = 0;
    std::string mPlain; // a line without tags, written as one run of words
    bool mPlainPending = false;
    std::function<void()> mOnComplete;
    std::string mText;
    bool mWriting = false;
    bool mWaitingForInput = false;
    bool mClearAfterInput = false;
    bool mInputFlag = false;
    bool mExitFlag = false;
    bool mStripLeading = false;
    float mBudget = 0;
    float mWaitLeft = 0;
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
