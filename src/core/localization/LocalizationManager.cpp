/*
 * Keeps one localization table per database and routes each lookup to the table of the database
 * asked for. Setup publishes the object as the shared instance and builds a table from each listed
 * sheet; UpdateSheet can replace single tables later. Before any Setup, Instance returns null, so
 * callers have to check it.
 */
#include "core/localization/LocalizationManager.h"

#include "engine/core/ResetRegistry.h"
#include "foundation/Logger.h"

namespace Talvorin {
namespace {

LocalizationManager*& InstanceSlot() {
    static LocalizationManager* instance = nullptr;
    return instance;
}

// The reset callback only clears the pointer; it does not delete the manager.
const Engine::ResetRegistration kReset{"Talvorin.LocalizationManager", [] { InstanceSlot() = nullptr; }};

} // namespace

LocalizationManager::LocalizationManager() = default;

LocalizationManager::LocalizationManager(const LocalizationManager& other)
    : Cloneable(other), localizationSettings(other.localizationSettings) {}

LocalizationManager::~LocalizationManager() {
    // If a second manager has run Setup since, the slot points to that one, and destroying the
    // older manager must leave it in place.
    if (InstanceSlot() == this) {
        InstanceSlot() = nullptr;
    }
}

LocalizationManager* LocalizationManager::Instance() { return InstanceSlot(); }

void LocalizationManager::Setup() {
    InstanceSlot() = this;
    localizationMap.clear();
    for (const auto& sheet : localizationSettings.sheets) {
        UpdateSheet(sheet);
    }
}

void LocalizationManager::UpdateSheet(const SheetData& sheet) {
    // The assignment destroys the database's former table, so references obtained from Table for
    // it become invalid. When two sheets name the same database, the later one wins.
    localizationMap[sheet.database] = std::make_unique<Localization>(sheet.jsonFile, sheet.sheetName);
}

std::string LocalizationManager::GetText(std::string_view key, DataBase database) const {
    return Table(database).GetText(key);
}

std::string LocalizationManager::GetTextExt(std::string_view key, bool& found, DataBase database) const {
    return Table(database).GetTextExt(key, found);
}

std::string LocalizationManager::GetTextOrDefault(std::string_view key, DataBase database) const {
    return Table(database).GetTextOrDefault(key);
}

Localization& LocalizationManager::Table(DataBase database) {
    auto it = localizationMap.find(database);
    return it != localizationMap.end() && it->second ? *it->second : Missing(database);
}

const Localization& LocalizationManager::Table(DataBase database) const {
    auto it = localizationMap.find(database);
    return it != localizationMap.end() && it->second ? *it->second : Missing(database);
}

Localization& LocalizationManager::Missing(DataBase database) const {
    // Built on first need, which is why the member is mutable, and then shared by every database
    // without a table: a string added through one of them shows up for the others too.
    if (!_missing) {
        _missing = std::make_unique<Localization>("{}", "Missing");
    }
    Logger::LogError("No localization table for database " + std::to_string(static_cast<int>(database)));
    return *_missing;
}

} // namespace Talvorin
