/*
 * Looks the language code up in each localization table and switches those that list it, keeping
 * the code in a function-local string that MostRecentLanguage reads.
 */
#include "narrative/commands/SetLanguage.h"

#include "core/localization/LocalizationManager.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "runtime/TextInfo.h"

namespace Tessel {

namespace {

std::string& Recent() {
    static std::string language;
    // Registered on the first call; clearing in place keeps references already handed out valid.
    static const Engine::ResetRegistration reset{"Tessel::SetLanguage", [] { language.clear(); }};
    return language;
}

} // namespace

const std::string& SetLanguage::MostRecentLanguage() { return Recent(); }

void SetLanguage::ExecuteFast() {
    const std::string code = Runtime::TextInfo::ToLower(_languageCode);
    // Stored before the search, so the lower-cased code is remembered even when no table has it.
    Recent() = code;
    bool switched = false;
    if (auto* manager = Talvorin::LocalizationManager::Instance()) {
        for (auto& [database, table] : manager->localizationMap) {
            if (!table)
                continue;
            const auto& languages = table->mSupportedLanguages;
            for (std::size_t i = 0; i < languages.size(); ++i) {
                // Both sides are lower-cased, so "de-DE" finds "de-de"; the table is switched by
                // list position, and its first match wins.
                if (Runtime::TextInfo::ToLower(languages[i]) == code) {
                    table->SwitchLocalizationCulture(std::int32_t(i));
                    switched = true;
                    break;
                }
            }
        }
    }
    if (!switched)
        Engine::Debug::LogWarning("SetLanguage: no localization table has the language " + code);
}

void SetLanguage::OnEnter() {
    ExecuteFast();
    Continue();
}

} // namespace Tessel
