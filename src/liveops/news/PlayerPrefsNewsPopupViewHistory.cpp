/*
 * Stores the time each news category was last shown as text in the player preferences, and parses
 * it back on request.
 */
#include "liveops/news/PlayerPrefsNewsPopupViewHistory.h"

#include "engine/io/PlayerPrefs.h"
#include "foundation/Logger.h"

namespace Talvorin {

void PlayerPrefsNewsPopupViewHistory::RecordCategoryJustSeen(TitleNewsCategory newType) {
    // The "o" format keeps fractions of a second and the time's kind, which RoundtripKind restores
    // on reading.
    Engine::PlayerPrefs::SetString(NewsCategoryExtensions::ToPlayerPrefsKey(newType), Now().ToString("o"));
}

Runtime::DateTime PlayerPrefsNewsPopupViewHistory::GetLastTimeCategorySeen(TitleNewsCategory newType) {
    const std::string text = Engine::PlayerPrefs::GetString(NewsCategoryExtensions::ToPlayerPrefsKey(newType));
    // Nothing stored is normal before a category's first showing, so this returns without the
    // errors logged below.
    if (text.empty())
        return Runtime::DateTime::MinValue;
    Runtime::DateTime value;
    if (Runtime::DateTime::TryParse(text, value, Runtime::DateTimeStyles::RoundtripKind))
        return value;
    Logger::LogError(std::string("Unabled to parse last server popup time ") + Runtime::EnumToString(newType));
    Logger::LogError("The stored text was not a date-time: " + text);
    return Runtime::DateTime::MinValue;
}

} // namespace Talvorin
