/*
 * Looks a key up in the board game table or the common one through a shared helper, which returns
 * the key unchanged without a localization manager.
 */
#include "boardgame/BoardGamePageText.h"

#include "core/localization/LocalizationManager.h"

namespace Talvorin {

namespace {

std::string Lookup(std::string_view key, DataBase database) {
    auto* loc = LocalizationManager::Instance();
    return loc ? loc->GetText(key, database) : std::string(key);
}

} // namespace

std::string BoardGamePageText::BoardGame(std::string_view key) { return Lookup(key, DataBase::BoardGame); }

std::string BoardGamePageText::Common(std::string_view key) { return Lookup(key, DataBase::Common); }

} // namespace Talvorin
