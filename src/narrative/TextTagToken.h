#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Tessel {

// One piece of a line: words, or a tag such as "{w=0.5}".
struct TextTagToken {
    enum class Type : std::int32_t {
        Invalid = 0,
        Words,
        BoldStart,
        BoldEnd,
        ItalicStart,
        ItalicEnd,
        ColorStart,
        ColorEnd,
        SizeStart,
        SizeEnd,
        Wait,
        WaitForInputNoClear,
        WaitForInputAndClear,
        WaitOnPunctuationStart,
        WaitOnPunctuationEnd,
        Clear,
        SpeedStart,
        SpeedEnd,
        Exit,
        Message,
        VerticalPunch,
        HorizontalPunch,
        Punch,
        Flash,
        Audio,
        AudioLoop,
        AudioPause,
        AudioStop,
        WaitForVoiceOver
    };

    Type type = Type::Invalid;
    std::vector<std::string> paramList; // Words: the text
    std::string tag;                    // the tag as written, for warnings

    // Splits a line into words and tags ("\{.*?\}"); an unknown tag warns "Invalid text tag <tag>".
    static std::vector<TextTagToken> Tokenize(const std::string& text);
};

} // namespace Tessel
