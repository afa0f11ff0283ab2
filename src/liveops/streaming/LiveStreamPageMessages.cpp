/*
 * Splits a stream page's text message into a kind and an argument, and prepares such text for
 * display, logging or a page check. Parse does the splitting; the other functions work
 * independently on the strings they are given. Lengths are counted in UTF-8 characters by two
 * shared helpers, and the allowed hosts come from the current live-operations settings.
 */
#include "liveops/streaming/LiveStreamPageMessages.h"

#include <algorithm>

#include "backend/RichTextEscape.h"
#include "liveops/settings/LiveOpsSettings.h"
#include "sdk/webview/WebView.h"

namespace Talvorin {
namespace {

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// Characters, not bytes, so a name is never cut inside a letter.
std::size_t CharacterCount(std::string_view text) {
    // UTF-8 continuation bytes have the form 10xxxxxx, so counting the others counts characters: a
    // two-byte letter counts once.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string FirstCharacters(std::string_view text, std::size_t count) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            continue;
        // The cut falls at the first byte of character number count + 1, so the kept part ends on
        // a whole character.
        if (seen == count)
            return std::string(text.substr(0, i));
        ++seen;
    }
    return std::string(text);
}

} // namespace

LiveStreamPageMessages::Message LiveStreamPageMessages::Parse(std::string_view text) {
    static const std::pair<std::string_view, Kind> kPrefixes[] = {
        {"link:", Kind::Link},
        {"log:", Kind::Log},
        {"goto-fullscreen-stream:", Kind::GotoFullscreen},
        {"active-username:", Kind::ActiveUsername},
        {"scheduled-username:", Kind::ScheduledUsername},
        {"none-username:", Kind::NoneUsername},
        {"goto-back:", Kind::GotoBack},
    };
    // Matching is case-sensitive and the rest is kept as is: "link:abc" gives Link and "abc". No
    // prefix begins another, so their order does not matter. Text without a known prefix gives
    // Unknown and an empty argument.
    for (const auto& [prefix, kind] : kPrefixes)
        if (StartsWith(text, prefix))
            return {kind, std::string(text.substr(prefix.size()))};
    return {};
}

std::optional<std::string> LiveStreamPageMessages::StreamerTitle(std::string_view name, bool isActiveStream) {
    if (name.empty())
        return std::nullopt;
    // 17 characters stay whole; 18 become 14 plus the dots. Cutting comes before escaping, so an
    // escape sequence is not split and does not count towards the length.
    std::string shown =
        CharacterCount(name) >= kNameCutAt ? FirstCharacters(name, kNameKeep) + "..." : std::string(name);
    return RichTextEscape::Escape(shown) +
           (isActiveStream ? " <br>is playing LIVE on Varesh!" : " <br>will be playing on Varesh!");
}

std::string LiveStreamPageMessages::LogText(std::string_view text) {
    std::string out;
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F)
            continue;
        out.push_back(c);
    }
    // Cutting after the filter means dropped control characters do not use up the limit.
    return FirstCharacters(out, kMaxLogLength);
}

bool LiveStreamPageMessages::IsAllowedPage(std::string_view url) {
    return Web::WebView::IsAllowed(url, LiveOpsSettings::Current().webViewHosts);
}

} // namespace Talvorin
