#pragma once
// Owner of one localization table per database, reached through Instance.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/localization/DataBase.h"
#include "core/localization/Localization.h"
#include "core/localization/SheetData.h"
#include "engine/core/Component.h"

namespace Talvorin {

// A component of the application manager's object.
class LocalizationManager : public Engine::Cloneable<LocalizationManager> {
public:
    LocalizationManager();
    ~LocalizationManager() override;
    // A copy takes the authored sheet list only; it builds its tables at its own Setup.
    LocalizationManager(const LocalizationManager& other);
    LocalizationManager& operator=(const LocalizationManager&) = delete;

    static LocalizationManager* Instance();

    // Becomes the Instance first, so lookups made while sheets parse already reach it.
    void Setup();
    // Replaces the table of the sheet's database (the Titles sheet of the "misc" bundle comes this way).
    void UpdateSheet(const SheetData& sheet);

    std::string GetText(std::string_view key, DataBase database = DataBase::Common) const;
    std::string GetTextExt(std::string_view key, bool& found, DataBase database = DataBase::Common) const;
    std::string GetTextOrDefault(std::string_view key, DataBase database = DataBase::Common) const;
    static std::string AddLinkStyle(std::string_view text) { return Localization::AddLinkStyle(text); }

    // A database without a table reads as this empty one (every lookup misses).
    Localization& Table(DataBase database);
    const Localization& Table(DataBase database) const;
    Localization& LocTable() { return Table(DataBase::Common); }
    Localization& TrinketLocTable() { return Table(DataBase::Trinkets); }
    Localization& TitleLocTable() { return Table(DataBase::Titles); }
    Localization& CardLocTable() { return Table(DataBase::Cards); }
    Localization& BoardGameLocTable() { return Table(DataBase::BoardGame); }
    Localization& TalesLocTable() { return Table(DataBase::Tales); }

    LocalizationSettings localizationSettings;
    std::map<DataBase, std::unique_ptr<Localization>> localizationMap;

private:
    Localization& Missing(DataBase database) const;
    mutable std::unique_ptr<Localization> _missing;
};

} // namespace Talvorin
