/*
 * Holds one table of key to language to text, parsed from JSON, and answers lookups from it. The
 * text getters all end in the three-argument GetTextExt, which returns either the text or the key
 * behind the "::" marker and tells which through `found`. Switching the culture affects later
 * lookups only, since the language is read at each call.
 */
#include "core/localization/Localization.h"

#include <cctype>

#include "foundation/Logger.h"
#include "foundation/Serializer.h"
#include "runtime/Ascii.h"

namespace Talvorin {
namespace {

constexpr std::string_view kMissingMarker = "::";

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = Runtime::Ascii::ToLower(c);
    }
    return out;
}

// The culture names the platform knows: a two- or three-letter language and a region.
bool IsKnownCulture(std::string_view name) {
    auto dash = name.find('-');
    // "en-us" passes: the dash is at 2 and 5 - 2 - 1 = 2 letters follow. "en" has no dash and
    // "zh-hans" has four letters after it, so both fail.
    if (dash == std::string_view::npos || dash < 2 || dash > 3 || name.size() - dash - 1 != 2) {
        return false;
    }
    for (std::size_t i = 0; i < name.size(); ++i) {
        // The cast is needed because isalpha is undefined for negative char values. A second dash
        // also fails here, as only the first one is skipped.
        if (i != dash && !std::isalpha(static_cast<unsigned char>(name[i]))) {
            return false;
        }
    }
    return true;
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search resumes behind the inserted text. AddLinkStyle's replacements contain the text
    // they replace, so resuming at the same position would match it again forever.
    for (std::size_t pos = 0; (pos = text.find(from, pos)) != std::string::npos; pos += to.size()) {
        text.replace(pos, from.size(), to);
    }
}

} // namespace

Localization::Localization(std::string_view sheetText, std::string sheetName)
    : mSupportedLanguages{"en-us", "de-de", "ja-jp"}, _currentLanguage(DEFAULT_LANGUAGE),
      mLocalizationType(std::move(sheetName)) {
    using Table = decltype(mLocTable);
    try {
        if (auto table = Serializer::Deserialize<Table>(sheetText)) {
            mLocTable = std::move(*table);
        }
    } catch (const JsonParseError& e) {
        // A broken sheet leaves an empty table: every lookup shows its key marker.
        Logger::LogError("Localization sheet " + mLocalizationType + " is not JSON: " + e.what());
    }
}

std::string Localization::GetText(std::string_view key) const {
    bool found = false;
    return GetTextExt(key, found, _currentLanguage);
}

std::string Localization::GetTextExt(std::string_view key, bool& found) const {
    return GetTextExt(key, found, _currentLanguage);
}

std::string Localization::GetTextExt(std::string_view key, bool& found, std::string_view language) const {
    // The maps compare with std::less<>, so a string_view can be looked up without building a
    // std::string.
    auto entry = mLocTable.find(key);
    if (entry == mLocTable.end()) {
        Logger::LogWarning("No localization entry found for key: " + std::string(key) + " in any language.");
        found = false;
        return std::string(kMissingMarker) + std::string(key);
    }
    auto text = entry->second.find(language);
    if (text != entry->second.end()) {
        found = true;
        return text->second;
    }
    Logger::LogWarning("No localization text found for key: " + std::string(key) +
                       " language: " + std::string(language));
    found = false;
    return std::string(kMissingMarker) + std::string(key);
}

std::string Localization::GetTextOrDefault(std::string_view key) const {
    bool found = false;
    std::string text = GetTextExt(key, found, _currentLanguage);
    if (!found) {
        // This second lookup overwrites `found` and `text`. The first miss is already logged, so a
        // warning appears even when the default language has the text; if it has none, the marker
        // text is returned.
        text = GetTextExt(key, found, DEFAULT_LANGUAGE);
    }
    return text;
}

void Localization::AddString(const std::string& key, const std::string& text) {
    AddString(key, text, _currentLanguage);
}

void Localization::AddString(const std::string& key, const std::string& text, const std::string& language) {
    // emplace leaves an existing text alone: after "Play" is stored for a key in "en-us", adding
    // "Go" for the same pair changes nothing. A new key gets its language map from the index
    // operator.
    mLocTable[key].emplace(language, text);
}

std::string Localization::AddLinkStyle(std::string_view text) {
    // The rich-text component's colour tag carries the link colour, then the underline.
    std::string out(text);
    // Only the start of the opening tag is matched, so its attributes stay in place behind the
    // inserted tags. Text that is already styled would be wrapped a second time, so pass each text
    // through once.
    ReplaceAll(out, "<link", "<color=" + std::string(kLinkColor) + "><u><link");
    ReplaceAll(out, "</link>", "</link></u></color>");
    return out;
}

void Localization::SwitchLocalizationCulture(std::int32_t languageIndex) {
    // An index outside the list keeps the current language and logs nothing; with the
    // constructor's three languages, 0 to 2 are valid.
    if (languageIndex < 0 || languageIndex >= static_cast<std::int32_t>(mSupportedLanguages.size())) {
        return;
    }
    // Language keys are compared with exact case, so after a switch a table's texts are found only
    // under lower-case names such as "de-de".
    std::string language = Lower(mSupportedLanguages[static_cast<std::size_t>(languageIndex)]);
    if (!IsKnownCulture(language)) {
        Logger::LogWarning("SwitchLocalizationCulture: Not a valid culture! Culture: " + language);
        return;
    }
    // Number and date texts stay invariant: the runtime layer formats with the invariant culture.
    _currentLanguage = language;
}

std::int32_t Localization::CurrLanguageIndex() const {
    std::string current = Lower(_currentLanguage);
    for (std::size_t i = 0; i < mSupportedLanguages.size(); ++i) {
        if (Lower(mSupportedLanguages[i]) == current) {
            return static_cast<std::int32_t>(i);
        }
    }
    // A current language that is not in the list, or an empty list, reports index 0.
    return 0;
}

// Keys come in the map's ascending order and include those with no text in the current language.
std::vector<std::string> Localization::GetKeys() const {
    std::vector<std::string> keys;
    keys.reserve(mLocTable.size());
    for (const auto& [key, texts] : mLocTable) {
        keys.push_back(key);
    }
    return keys;
}

} // namespace Talvorin
