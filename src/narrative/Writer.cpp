/*
 * Writes a line of tagged text bit by bit. Write turns the line into tokens, resets the per-line
 * state and calls Run, a state machine that goes as far as time and input allow. Step brings more
 * time and OnNextLineEvent brings input, and both call Run again. Flags such as mWaitingForInput,
 * mTimedWait and mInWords record where it stopped. Words go through BeginWords and ShowWritten
 * into mText; Finish closes the line, tells the listeners and calls the completion.
 */
#include "narrative/Writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "narrative/CameraManager.h"
#include "narrative/Flowchart.h"
#include "narrative/IWriterListener.h"
#include "narrative/TextVariationHandler.h"
#include "narrative/WriterAudio.h"
#include "narrative/WriterSignals.h"
#include "narrative/commands/ScreenFadePicture.h"

namespace Tessel {

namespace {

using T = TextTagToken::Type;

// A present parameter that is not a number reads as 0.
float NumberOr(const std::vector<std::string>& params, std::size_t index, float fallback) {
    // The fallback is for a missing parameter only.
    if (index >= params.size())
        return fallback;
    float value = 0;
    const std::string& text = params[index];
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be used up, so "2s" counts as no number. from_chars also takes no
    // leading blank or plus sign.
    return ec == std::errc{} && end == text.data() + text.size() ? value : 0.0f;
}

// Tells a real 0 from unreadable text, which NumberOr cannot; the Wait tag needs the difference.
bool IsNumber(const std::string& text) {
    float value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && ec == std::errc{} && end == text.data() + text.size();
}

// Logs when the count is wrong. Callers read the first parameter only after this has answered
// true.
bool ExactlyOne(const TextTagToken& token) {
    if (token.paramList.size() == 1)
        return true;
    Engine::Debug::LogError("There must be exactly 1 parameters.");
    return false;
}

bool IsPunctuation(char c) { return c == '.' || c == ',' || c == '!' || c == '?' || c == ':' || c == ';' || c == ')'; }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The two-character sequence backslash-n is a line break.
void AppendWords(std::string& to, const std::string& words) {
    for (std::size_t i = 0; i < words.size(); ++i) {
        // The bounds check leaves a single backslash at the very end as it is.
        if (words[i] == '\\' && i + 1 < words.size() && words[i + 1] == 'n') {
            to += '\n';
            ++i;
        } else {
            to += words[i];
        }
    }
}

// Opens a rich text colour with alpha: white with alpha 0 gives <color=#FFFFFF00>. The clamp keeps
// each channel to two digits, so the result fits the buffer.
std::string HiddenColorOpen(Engine::Color color) {
    const auto byte = [](float v) { return unsigned(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    char open[32];
    std::snprintf(open, sizeof open, "<color=#%02X%02X%02X%02X>", byte(color.r), byte(color.g), byte(color.b),
                  byte(color.a));
    return open;
}

void Flash(float duration) {
    // The picture is set to white first, then each fade gets half the time: 0.2 seconds is 0.1 up
    // and 0.1 down. The way down is passed as the first fade's callback.
    UseScreenFadePicture(Engine::Color::White(), {});
    CameraManager::Instance().Fade(1, duration / 2,
                                   [duration] { CameraManager::Instance().Fade(0, duration / 2, {}); });
}

void ControlAudioSource(TextTagToken::Type type, const std::string& name) {
    Engine::GameObject* object = Engine::GameObject::Find(name);
    Engine::AudioSource* source = object ? object->GetComponent<Engine::AudioSource>() : nullptr;
    // An unknown object, or one without an audio source, is passed over without a message.
    if (!source)
        return;
    switch (type) {
    case T::Audio:
        // Set on each start, because the source keeps the loop setting from an earlier AudioLoop.
        source->SetLoop(false);
        source->Play();
        break;
    case T::AudioLoop:
        source->SetLoop(true);
        source->Play();
        break;
    case T::AudioPause: source->Pause(); break;
    default: source->Stop(); break;
    }
}

} // namespace

// Starts a line, first ending one that is still being written. It runs at once, so the first
// characters show before it returns, and a line with nothing to wait for may already have called
// its completion by then.
void Writer::Write(std::string_view line, bool clear, bool waitForInput, bool stopAudio, bool waitForVO,
                   std::string_view voiceOverClip, std::function<void()> onComplete) {
    const bool varies = line.find('[') != std::string_view::npos;
    // Must live until the line is tokenized, since content is only a view into it. Lines without a
    // bracket skip the selection and its copy.
    const std::string varied = varies ? TextVariationHandler::SelectVariations(line) : std::string();
    const std::string_view content = varies ? std::string_view(varied) : line;
    if (mWriting) {
        // Completes the old line as if it had been written, which runs its completion, and that
        // may call Write again.
        Finish(true);
        // The old line's completion wrote again here: that one gives way without its own.
        if (mWriting) {
            Engine::Debug::LogWarning("Writer: a line started by a finished line's completion was cut off");
            Finish(false);
        }
    }
    if (!mListenersFound)
        FindListeners();
    if (clear)
        ClearText();
    // Cuts off the old line's hidden tail, leaving only text that was really shown.
    mText.resize(mVisibleSize);
    mToken = 0;
    mPlainPending = false;
    // The waits are appended as tags, so Run handles them like those written in the text. "Hi"
    // with both becomes "Hi{wi}{wvo}": input first, then the voice-over.
    if (waitForInput || waitForVO) {
        mTokens =
            TextTagToken::Tokenize(std::string(content) + (waitForInput ? "{wi}" : "") + (waitForVO ? "{wvo}" : ""));
    } else if (content.find('{') == std::string_view::npos) {
        // Text without tags is one run of words: no tokens to make.
        mTokens.clear();
        mPlain.assign(content);
        mPlainPending = !content.empty();
    } else {
        mTokens = TextTagToken::Tokenize(std::string(content));
    }
    // Stored only now: Finish above takes and clears the previous line's completion.
    mOnComplete = std::move(onComplete);
    // Markup, speed and pause start afresh, so a tag left open in one line does not reach into the
    // next.
    mBold = mItalic = mColor = mSize = false;
    mSizeValue = 16;
    mSpeed = writingSpeed;
    mPause = punctuationPause;
    mExitFlag = mInputFlag = mWaitingForInput = mWaitingForVoiceOver = mInWords = mStripLeading = false;
    mStopAudio = stopAudio;
    mWaitLeft = 0;
    mTimedWait = false;
    mBudget = 0;
    mWriting = true;
    if (audio) {
        if (!voiceOverClip.empty())
            audio->PlayVoiceover(std::string(voiceOverClip));
        audio->OnStart(audioClip);
    }
    Notify(WriterState::Start);
    Run();
}

// Done once, at the first Write; listeners added under the object later are not picked up.
void Writer::FindListeners() {
    mListenersFound = true;
    mListeners.clear();
    if (!ownObject)
        return;
    for (IWriterListener* listener : ownObject->GetComponentsInChildren<IWriterListener>(true)) {
        // Only listeners that are components are kept, because the Ref beside the plain pointer is
        // how Notify sees that one is gone.
        if (auto* component = dynamic_cast<Engine::Component*>(listener))
            mListeners.push_back({Engine::Ref<Engine::Component>(component), listener});
    }
}

// Tells the listeners first and then the signal's subscribers. The writer's own audio is not among
// them and is called separately beside each Notify.
void Writer::Notify(WriterState state) {
    for (const Listener& l : mListeners) {
        // The listener pointer may be used only while its component still exists.
        if (!l.component)
            continue;
        switch (state) {
        case WriterState::Start: l.listener->OnStart(audioClip); break;
        case WriterState::Pause: l.listener->OnPause(); break;
        case WriterState::Resume: l.listener->OnResume(); break;
        case WriterState::End: l.listener->OnEnd(mStopAudio); break;
        case WriterState::Invalid: break;
        }
    }
    WriterSignals::OnWriterState().Invoke(*this, state);
}

// Sent once per ShowWritten, not once per character: several characters written in one step give
// one call.
void Writer::NotifyGlyph() {
    if (audio)
        audio->OnGlyph();
    for (const Listener& l : mListeners) {
        if (l.component)
            l.listener->OnGlyph();
    }
    WriterSignals::OnWriterGlyph().Invoke(*this);
}

// Only leaves a request. Run acts on it at its next check, which makes this usable from a listener
// called in the middle of Run.
void Writer::Stop() {
    if (mWriting || mWaitingForInput)
        mExitFlag = true;
}

void Writer::OnNextLineEvent() {
    mInputFlag = true;
    if (audio)
        audio->OnInput();
    if (mWriting) {
        for (const Listener& l : mListeners) {
            if (l.component)
                l.listener->OnInput();
        }
        WriterSignals::OnWriterInput().Invoke(*this);
    }
    // Continues at once instead of at the next Step, so input is answered without delay.
    if ((mWaitingForInput || mWriting) && !mPaused)
        Run();
}

void Writer::Step(float deltaTime) {
    // A requested stop gets through a pause; otherwise a paused line could not be ended.
    if (!mWriting || (mPaused && !mExitFlag))
        return;
    mBudget += deltaTime;
    Run();
}

// Pays for a delay out of the time Step has saved up and answers whether it is over. With a budget
// of 0.05 and delays of 0.02, two are paid in full, and the third keeps 0.01 to wait while the
// budget drops to 0.
bool Writer::Consume(float& seconds) {
    // After input the delays cost nothing, so the line rushes on. The flag stays set until a wait
    // for input, or the end of the line, clears it.
    if (instantComplete && mInputFlag) {
        seconds = 0;
        return true;
    }
    if (seconds <= mBudget) {
        mBudget -= seconds;
        seconds = 0;
        return true;
    }
    seconds -= mBudget;
    mBudget = 0;
    return false;
}

// Opens the styles in force, in a fixed order whatever the order of the tags in the line; the size
// is cut to a whole number.
std::string Writer::OpenMarkup() const {
    std::string open;
    if (mBold)
        open += "<b>";
    if (mItalic)
        open += "<i>";
    if (mColor)
        open += "<color=" + mColorText + ">";
    if (mSize)
        open += "<size=" + std::to_string(int(mSizeValue)) + ">";
    return open;
}

// Closes in the reverse order of OpenMarkup. The two must be changed together or the tags would no
// longer nest.
std::string Writer::CloseMarkup() const {
    std::string close;
    if (mSize)
        close += "</size>";
    if (mColor)
        close += "</color>";
    if (mItalic)
        close += "</i>";
    if (mBold)
        close += "</b>";
    return close;
}

// Prepares a run of words for Run to write character by character. Line breaks are resolved first,
// so that mWritten counts positions in the final text.
void Writer::BeginWords(const std::string& words) {
    mWords.clear();
    mWords.reserve(words.size());
    AppendWords(mWords, words);
    // After a clear the text should not begin with blanks. A run of nothing but blanks becomes
    // empty, and the request is used up either way.
    if (mStripLeading) {
        const auto first = mWords.find_first_not_of(" \t\r\n");
        mWords.erase(0, first == std::string::npos ? mWords.size() : first);
        mStripLeading = false;
    }
    // What was visible before this run, without the hidden tail. ShowWritten rebuilds the text
    // from it on each call.
    mStartText.assign(mText, 0, mVisibleSize);
    mWritten = 0;
    mCharLeft = 0;
    mInWords = true;
    // Relies on mToken already pointing past this run; otherwise its words would show up twice.
    ReadAhead();
}

// Collects the words still to come up to the next wait that clears the text, for ShowWritten to
// add in the hidden colour.
void Writer::ReadAhead() {
    mReadAhead.clear();
    for (std::size_t i = mToken; i < mTokens.size() && mTokens[i].type != T::WaitForInputAndClear; ++i) {
        if (mTokens[i].type == T::Words && !mTokens[i].paramList.empty())
            AppendWords(mReadAhead, mTokens[i].paramList[0]);
    }
}

// Rebuilds mText from the earlier text, the written part of this run inside its markup, and the
// hidden rest. The run's markup is closed each time, so the text is well formed at every step.
void Writer::ShowWritten() {
    std::size_t shown = mWritten;
    // Extends what is shown to the next blank: with 2 characters of "Hello world" written, "Hello"
    // appears. mWritten itself does not move, so the timing stays per character.
    if (writeWholeWords && shown > 0 && !IsBlank(mWords[shown - 1])) {
        while (shown < mWords.size() && !IsBlank(mWords[shown]))
            ++shown;
    }
    // Built in place: the line's text keeps its buffer from one line to the next.
    mText.assign(mStartText);
    mText += OpenMarkup();
    mText.append(mWords, 0, shown);
    mText += CloseMarkup();
    // Taken before the hidden part is added. BeginWords, Finish and Write use it to cut that part
    // off again.
    mVisibleSize = mText.size();
    // The coming words already take up their room in the hidden colour, so the layout is that of
    // the whole text and shown words do not jump as more appear.
    if (forceRichText && (shown < mWords.size() || !mReadAhead.empty())) {
        mText += HiddenColorOpen(hiddenTextColor);
        mText.append(mWords, shown);
        mText += mReadAhead;
        mText += "</color>";
    }
    if (mWritten > 0)
        NotifyGlyph();
}

bool Writer::VoiceOverPlaying() const { return audio && audio->IsPlayingVoiceover(); }

// Handles the tags that act on the scene or on sound and leave the text alone; other types are
// ignored.
void Writer::HandleEffect(const TextTagToken& token) {
    const auto& p = token.paramList;
    switch (token.type) {
    case T::VerticalPunch:
    case T::HorizontalPunch:
    case T::Punch: {
        // The object to shake is the one set for it, else the writer's own.
        Engine::GameObject* target = punchObject ? punchObject.Get() : ownObject;
        if (!target)
            return;
        const float intensity = NumberOr(p, 0, 10);
        const float seconds = NumberOr(p, 1, 0.5f);
        // A vertical punch has no x part and a horizontal one no y part; a plain punch has both.
        const Engine::Vector3 strength{token.type == T::VerticalPunch ? 0.0f : intensity,
                                       token.type == T::HorizontalPunch ? 0.0f : intensity, 0.0f};
        // A punch over a running one would leave the object off its place.
        Engine::Tweens::Kill(&target->transform(), true);
        Engine::DOShakePosition(target->transform(), seconds, strength);
        return;
    }
    case T::Flash: Flash(NumberOr(p, 0, 0.2f)); return;
    case T::Audio:
    case T::AudioLoop:
    case T::AudioPause:
    case T::AudioStop:
        if (ExactlyOne(token))
            ControlAudioSource(token.type, p[0]);
        return;
    default: return;
    }
}

// Each pass settles one thing, in a fixed order: a stop, a pause, an open wait, the current words,
// then the next token. It returns when something has to be waited for, and the flags lead the next
// call back to the same place.
void Writer::Run() {
    while (mWriting) {
        // Checked before the pause and the waits, so a stop takes effect whatever the line is held
        // up by.
        if (mExitFlag) {
            Finish(true);
            return;
        }
        if (mPaused)
            return;
        if (mWaitingForInput) {
            if (!mInputFlag)
                return;
            mWaitingForInput = false;
            // Used up here, so one input passes one wait and does not hurry the text after it.
            mInputFlag = false;
            if (mClearAfterInput)
                ClearText();
            if (audio)
                audio->OnResume();
            Notify(WriterState::Resume);
            continue;
        }
        if (mWaitingForVoiceOver) {
            // Asked again on each Run; this wait is not paid from the time budget.
            if (VoiceOverPlaying())
                return;
            mWaitingForVoiceOver = false;
            continue;
        }
        if (mTimedWait) {
            // mWaitLeft keeps the unpaid rest between calls. The Resume below answers the Pause
            // sent when the wait began.
            if (mWaitLeft > 0 && !Consume(mWaitLeft))
                return;
            mTimedWait = false;
            if (audio)
                audio->OnResume();
            Notify(WriterState::Resume);
            continue;
        }
        if (mInWords) {
            // Whole runs without a delay are written in one go.
            while (mWritten < mWords.size()) {
                // Time has run out before this character: show what is written so far and go on
                // from here next time.
                if (mCharLeft > 0 && !Consume(mCharLeft)) {
                    ShowWritten();
                    return;
                }
                // A whole character at a time: half of one would show as a broken glyph.
                ++mWritten;
                // Bytes of the form 10xxxxxx continue a UTF-8 character. For a character of two
                // bytes, C3 A9, mWritten moves by two.
                while (mWritten < mWords.size() && (static_cast<unsigned char>(mWords[mWritten]) & 0xC0) == 0x80)
                    ++mWritten;
                // 50 characters a second give 0.02 seconds each. A speed of 0 or less means no
                // delay, and the run appears in one go.
                mCharLeft = mSpeed > 0 ? 1.0f / mSpeed : 0.0f;
                const bool more = mWritten < mWords.size();
                // The last character of a run brings no pause. Looking at a single byte is enough,
                // because the marks are ASCII and no byte of a longer UTF-8 character equals one.
                if (more && IsPunctuation(mWords[mWritten - 1]) && mPause > 0) {
                    mWaitLeft = mPause;
                    // Set before trying to pay: if the time does not suffice, the next Run
                    // finishes the pause in the branch above, and mInWords, still set, brings it
                    // back here.
                    mTimedWait = true;
                    if (audio)
                        audio->OnPause();
                    Notify(WriterState::Pause);
                    if (!Consume(mWaitLeft)) {
                        ShowWritten();
                        return;
                    }
                    mTimedWait = false;
                    if (audio)
                        audio->OnResume();
                    Notify(WriterState::Resume);
                }
            }
            mCharLeft = 0; // the last character's delay would only hold back the next one
            ShowWritten();
            mInWords = false;
            continue;
        }
        if (mPlainPending) {
            mPlainPending = false;
            // Subscribers see the same as for a tagged line: one Words token, number 0 of 1. It is
            // built only if someone listens.
            if (auto& signal = WriterSignals::OnTextTagToken(); !signal.Empty())
                signal.Invoke(*this, TextTagToken{T::Words, {mPlain}, {}}, 0, 1);
            if (mExitFlag)
                continue;
            BeginWords(mPlain);
            continue;
        }
        if (mToken >= mTokens.size()) {
            Finish(true);
            return;
        }
        // Moves on before the token is handled, as ReadAhead must start with the one after it.
        const TextTagToken& token = mTokens[mToken++];
        if (auto& signal = WriterSignals::OnTextTagToken(); !signal.Empty())
            signal.Invoke(*this, token, int(mToken - 1), int(mTokens.size()));
        if (mExitFlag) // a listener may stop the line
            continue;
        const auto& p = token.paramList;
        switch (token.type) {
        case T::Words: BeginWords(p.empty() ? std::string() : p[0]); break;
        case T::BoldStart: mBold = true; break;
        case T::BoldEnd: mBold = false; break;
        case T::ItalicStart: mItalic = true; break;
        case T::ItalicEnd: mItalic = false; break;
        case T::ColorStart:
            if (ExactlyOne(token)) {
                mColor = true;
                mColorText = p[0];
            }
            break;
        case T::ColorEnd: mColor = false; break;
        case T::SizeStart:
            mSize = true;
            mSizeValue = NumberOr(p, 0, 16);
            break;
        case T::SizeEnd: mSize = false; break;
        case T::Wait:
            // A missing or unreadable number means one second; NumberOr alone would turn
            // unreadable text into no wait at all.
            mWaitLeft = p.size() == 1 && IsNumber(p[0]) ? NumberOr(p, 0, 1) : 1.0f;
            mTimedWait = true;
            if (audio)
                audio->OnPause();
            Notify(WriterState::Pause);
            break;
        case T::WaitForInputNoClear:
        case T::WaitForInputAndClear:
            if (audio)
                audio->OnPause();
            Notify(WriterState::Pause);
            // Input from before the wait is dropped, so the reader has to press again after seeing
            // the text.
            mInputFlag = false;
            mWaitingForInput = true;
            mClearAfterInput = token.type == T::WaitForInputAndClear;
            // Only a wait that clears leaves the next words at the start of an empty text.
            mStripLeading = mClearAfterInput;
            break;
        case T::WaitOnPunctuationStart: mPause = NumberOr(p, 0, punctuationPause); break;
        case T::WaitOnPunctuationEnd: mPause = punctuationPause; break;
        case T::Clear:
            ClearText();
            mStripLeading = true;
            break;
        // Text that is no number gives 0, which removes the delay between characters.
        case T::SpeedStart: mSpeed = NumberOr(p, 0, writingSpeed); break;
        case T::SpeedEnd: mSpeed = writingSpeed; break;
        // Run ends the line at the top of its next pass; the remaining tokens are not read.
        case T::Exit: mExitFlag = true; break;
        case T::Message:
            if (ExactlyOne(token))
                Flowchart::BroadcastTesselMessage(p[0]);
            break;
        case T::WaitForVoiceOver: mWaitingForVoiceOver = true; break;
        default: HandleEffect(token); break;
        }
    }
}

// Ends the line and reports it. With complete false the completion is thrown away uncalled, and
// onLineEnd is skipped too.
void Writer::Finish(bool complete) {
    // The state is reset before anything outside is called, since a listener or the completion may
    // start the next line from there.
    mWriting = false;
    mWaitingForInput = false;
    mInputFlag = false;
    mExitFlag = false;
    mWaitingForVoiceOver = false;
    mInWords = false;
    mTimedWait = false;
    mText.resize(mVisibleSize); // nothing more of the line will show
    if (audio)
        audio->OnEnd(mStopAudio);
    Notify(WriterState::End);
    if (!complete) {
        mOnComplete = nullptr;
        return;
    }
    if (onLineEnd)
        onLineEnd();
    // Moved out before the call: the completion may call Write, which stores a new one that must
    // not be cleared afterwards.
    if (auto done = std::move(mOnComplete)) {
        // A moved-from std::function has no specified content, so it is emptied explicitly.
        mOnComplete = nullptr;
        done();
    }
}

} // namespace Tessel
