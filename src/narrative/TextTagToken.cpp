/*
 * Splits a line into runs of words and brace tags in one pass from left to right. Tokenize finds
 * each pair of braces, adds the words before it and gives the inside to ParseTag, which separates
 * the name from its parameters and looks up the type. Unknown tags are logged and dropped, so the
 * returned list holds no Invalid token.
 */
#include "narrative/TextTagToken.h"

#include <string_view>
#include <utility>

#include "engine/core/Log.h"

namespace Tessel {

namespace {

std::string Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

TextTagToken ParseTag(std::string_view inner) {
    using T = TextTagToken::Type;
    TextTagToken token;
    token.tag = "{" + std::string(inner) + "}";
    std::string_view name = inner;
    // Only the first "=" divides, so a later one stays in the parameter. "size=" gives one empty
    // parameter, while a tag without "=" gives an empty list.
    if (const auto eq = inner.find('='); eq != std::string_view::npos) {
        name = inner.substr(0, eq);
        std::string_view rest = inner.substr(eq + 1);
        while (true) {
            const auto comma = rest.find(',');
            // For the last parameter comma is npos, which makes substr take all that is left. "10,
            // 0.5" becomes "10" and "0.5".
            token.paramList.push_back(Trim(rest.substr(0, comma)));
            if (comma == std::string_view::npos)
                break;
            rest = rest.substr(comma + 1);
        }
    }
    static const std::pair<std::string_view, T> kTags[] = {
        {"b", T::BoldStart},
        {"/b", T::BoldEnd},
        {"i", T::ItalicStart},
        {"/i", T::ItalicEnd},
        {"color", T::ColorStart},
        {"/color", T::ColorEnd},
        {"size", T::SizeStart},
        {"/size", T::SizeEnd},
        {"w", T::Wait},
        {"wi", T::WaitForInputNoClear},
        {"wc", T::WaitForInputAndClear},
        {"wp", T::WaitOnPunctuationStart},
        {"/wp", T::WaitOnPunctuationEnd},
        {"c", T::Clear},
        {"s", T::SpeedStart},
        {"/s", T::SpeedEnd},
        {"x", T::Exit},
        {"m", T::Message},
        {"audio", T::Audio},
        {"audioloop", T::AudioLoop},
        {"audiopause", T::AudioPause},
        {"audiostop", T::AudioStop},
        {"wvo", T::WaitForVoiceOver},
    };
    for (const auto& [text, type] : kTags) {
        // The name is compared as written, without trimming or case folding: "{ b}" and "{B}" do
        // not match "b".
        if (name == text) {
            token.type = type;
            return token;
        }
    }
    // These match any tag that begins with their letters.
    static const std::pair<std::string_view, T> kPrefixes[] = {
        {"vpunch", T::VerticalPunch}, {"hpunch", T::HorizontalPunch}, {"punch", T::Punch}, {"flash", T::Flash}};
    for (const auto& [prefix, type] : kPrefixes) {
        // rfind from position 0 tests only the start of the name, so "vpunch" is not caught by
        // "punch" and the order of the four does not matter.
        if (name.rfind(prefix, 0) == 0) {
            token.type = type;
            return token;
        }
    }
    return token;
}

} // namespace

std::vector<TextTagToken> TextTagToken::Tokenize(const std::string& text) {
    std::vector<TextTagToken> tokens;
    std::size_t at = 0;
    const auto words = [&](std::size_t from, std::size_t to) {
        // Empty runs are skipped, so adjacent tags have no empty Words token between them.
        if (to > from)
            tokens.push_back({Type::Words, {text.substr(from, to - from)}, {}});
    };
    while (at < text.size()) {
        const std::size_t open = text.find('{', at);
        // A missing "{" makes close npos as well, so the one test below covers both a missing "{"
        // and a missing "}". The rest of the line, with any unclosed brace, is then kept as words.
        const std::size_t close = open == std::string::npos ? open : text.find('}', open + 1);
        if (close == std::string::npos) {
            words(at, text.size());
            break;
        }
        words(at, open);
        // In "Hi {w=0.5}there" open is 3 and close is 9, so the five characters "w=0.5" are parsed
        // and the scan goes on at 10.
        TextTagToken tag = ParseTag(std::string_view(text).substr(open + 1, close - open - 1));
        if (tag.type == Type::Invalid)
            Engine::Debug::LogWarning("Invalid text tag " + tag.tag);
        else
            tokens.push_back(std::move(tag));
        at = close + 1;
    }
    return tokens;
}

} // namespace Tessel
