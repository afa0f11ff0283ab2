#pragma once
// One localization table: key to language to text, looked up in the table's current language.
// A miss logs a warning and yields "::" + key.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Talvorin {

class Localization {
public:
    static constexpr std::string_view DEFAULT_LANGUAGE = "en-us";
    // The link colour every table wraps links in.
    static constexpr std::string_view kLinkColor = "#903DC9FF";

    // Parses the sheet text (a JSON object of key to language to text).
    Localization(std::string_view sheetText, std::string sheetName);

    std::string GetText(std::string_view key) const;
    std::string GetTextExt(std::string_view key, bool& found) const;
    std::string GetTextExt(std::string_view key, bool& found, std::string_view language) const;
    // Falls back to "en-us" when the current language lacks the key.
    std::string GetTextOrDefault(std::string_view key) const;
    // The first text for a key and language stays.
    void AddString(const std::string& key, const std::string& text);
    void AddString(const std::string& key, const std::string& text, const std::string& language);

    static std::string AddLinkStyle(std::string_view text);

    void SwitchLocalizationCulture(std::int32_t languageIndex);
    const std::string& CurrLanguage() const { return _currentLanguage; }
    std::int32_t CurrLanguageIndex() const;
    std::vector<std::string> GetKeys() const;

    std::vector<std::string> mSupportedLanguages;
    std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> mLocTable;

private:
    std::string _currentLanguage;

public:
    std::string mLocalizationType;
};

} // namespace Talvorin
