#include "narrative/Writer.h"

#include <charconv>

#include "engine/core/Log.h"
#include "narrative/Flowchart.h"
#include "narrative/TextVariationHandler.h"
#include "narrative/WriterAudio.h"

namespace Tessel {

namespace {

using T = TextTagToken::Type;

// A present parameter that is not a number reads as 0.
float NumberOr(const std::vector<std::string>& params, std::size_t index, float fallback) {
    if (index >= params.size())
        return fallback;
    float value = 0;
    const std::string& text = params[index];
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc{} && end == text.data() + text.size() ? value : 0.0f;
}

bool IsNumber(const std::string& text) {
    float value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && ec == std::errc{} && end == text.data() + text.size();
}

bool ExactlyOne(const TextTagToken& token) {
    if (token.paramList.size() == 1)
        return true;
    Engine::Debug::LogError("There must be exactly 1 parameters.");
    return false;
}

bool IsPunctuation(char c) { return c == '.' || c == ',' || c == '!' || c == '?' || c == ':' || c == ';' || c == ')'; }

} // namespace

void Writer::Write(std::string_view line, bool clear, bool waitForInput, std::function<void()> onComplete) {
    const bool varies = line.find('[') != std::string_view::npos;
    const std::string varied = varies ? TextVariationHandler::SelectVariations(line) : std::string();
    const std::string_view content = varies ? std::string_view(varied) : line;
    if (mWriting)
        Finish(false);
    if (clear)
        mText.clear();
    mToken = 0;
    mPlainPending = false;
    if (waitForInput) {
        mTokens = TextTagToken::Tokenize(std::string(content) + "{wi}");
    } else if (content.find('{') == std::string_view::npos) {
        // Text without tags is one run of words: no tokens to make.
        mTokens.clear();
        mPlain.assign(content);
        mPlainPending = !content.empty();
    } else {
        mTokens = TextTagToken::Tokenize(std::string(content));
    }
    mOnComplete = std::move(onComplete);
    mBold = mItalic = mColor = mSize = false;
    mSizeValue = 16;
    mSpeed = writingSpeed;
    mPause = punctuationPause;
    mExitFlag = mInputFlag = mWaitingForInput = mInWords = mStripLeading = false;
    mWaitLeft = 0;
    mBudget = 0;
    mWriting = true;
    if (audio)
        audio->OnStart(audioClip);
    Run();
}

void Writer::Stop() {
    if (mWriting || mWaitingForInput)
        mExitFlag = true;
}

void Writer::OnNextLineEvent() {
    mInputFlag = true;
    if (audio)
        audio->OnInput();
    if (mWaitingForInput || mWriting)
        Run();
}

void Writer::Step(float deltaTime) {
    if (!mWriting)
        return;
    mBudget += deltaTime;
    Run();
}

bool Writer::Consume(float& seconds) {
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

void Writer::BeginWords(const std::string& words) {
    mWords.clear();
    mWords.reserve(words.size());
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (words[i] == '\\' && i + 1 < words.size() && words[i + 1] == 'n') {
            mWords += '\n';
            ++i;
        } else {
            mWords += words[i];
        }
    }
    if (mStripLeading) {
        const auto first = mWords.find_first_not_of(" \t\r\n");
        mWords.erase(0, first == std::string::npos ? mWords.size() : first);
        mStripLeading = false;
    }
    mStartText = mText;
    mWritten = 0;
    mCharLeft = 0;
    mInWords = true;
}

void Writer::ShowWritten() {
    // Built in place: the line's text keeps its buffer from one line to the next.
    mText.assign(mStartText);
    mText += OpenMarkup();
    mText.append(mWords, 0, mWritten);
    mText += CloseMarkup();
    if (audio && mWritten > 0)
        audio->OnGlyph();
}

void Writer::Run() {
    while (mWriting) {
        if (mExitFlag) {
            Finish(true);
            return;
        }
        if (mWaitingForInput) {
            if (!mInputFlag)
                return;
            mWaitingForInput = false;
            mInputFlag = false;
            if (mClearAfterInput)
                mText.clear();
            if (audio)
                audio->OnResume();
            continue;
        }
        if (mWaitLeft > 0) {
            if (!Consume(mWaitLeft))
                return;
            if (audio)
                audio->OnResume();
            continue;
        }
        if (mInWords) {
            // Whole runs without a delay are written in one go.
            while (mWritten < mWords.size()) {
                if (mCharLeft > 0 && !Consume(mCharLeft)) {
                    ShowWritten();
                    return;
                }
                ++mWritten;
                mCharLeft = mSpeed > 0 ? 1.0f / mSpeed : 0.0f;
                const bool more = mWritten < mWords.size();
                if (more && IsPunctuation(mWords[mWritten - 1]) && mPause > 0) {
                    mWaitLeft = mPause;
                    if (!Consume(mWaitLeft)) {
                        ShowWritten();
                        return;
                    }
                }
            }
            mCharLeft = 0; // the last character's delay would only hold back the next one
            ShowWritten();
            mInWords = false;
            continue;
        }
        if (mPlainPending) {
            mPlainPending = false;
            BeginWords(mPlain);
            continue;
        }
        if (mToken >= mTokens.size()) {
            Finish(true);
            return;
        }
        const TextTagToken& token = mTokens[mToken++];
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
            mWaitLeft = p.size() == 1 && IsNumber(p[0]) ? NumberOr(p, 0, 1) : 1.0f;
            if (audio)
                audio->OnPause();
            break;
        case T::WaitForInputNoClear:
        case T::WaitForInputAndClear:
            if (audio)
                audio->OnPause();
            mInputFlag = false;
            mWaitingForInput = true;
            mClearAfterInput = token.type == T::WaitForInputAndClear;
            mStripLeading = mClearAfterInput;
            break;
        case T::WaitOnPunctuationStart: mPause = NumberOr(p, 0, punctuationPause); break;
        case T::WaitOnPunctuationEnd: mPause = punctuationPause; break;
        case T::Clear:
            mText.clear();
            mStripLeading = true;
            break;
        case T::SpeedStart: mSpeed = NumberOr(p, 0, writingSpeed); break;
        case T::SpeedEnd: mSpeed = writingSpeed; break;
        case T::Exit: mExitFlag = true; break;
        case T::Message:
            if (ExactlyOne(token))
                Flowchart::BroadcastTesselMessage(p[0]);
            break;
        case T::Audio:
        case T::AudioLoop:
        case T::AudioPause:
        case T::AudioStop:
            ExactlyOne(token); // scene audio sources by name: none in story scenes yet
            break;
        default: break; // punches, flashes and voice-over waits have no headless effect
        }
    }
}

void Writer::Finish(bool complete) {
    mWriting = false;
    mWaitingForInput = false;
    mInputFlag = false;
    mExitFlag = false;
    mInWords = false;
    if (audio)
        audio->OnEnd(true);
    if (!complete) {
        mOnComplete = nullptr;
        return;
    }
    if (onLineEnd)
        onLineEnd();
    if (auto done = std::move(mOnComplete)) {
        mOnComplete = nullptr;
        done();
    }
}

} // namespace Tessel
