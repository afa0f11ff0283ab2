#pragma once

#include <string>
#include <vector>

#include "core/localization/DataBase.h"

namespace Talvorin {

// One localization sheet: its name, its JSON text and the database it fills.
struct SheetData {
    std::string sheetName;
    std::string jsonFile; // the sheet's text, as loaded from its text asset
    DataBase database = DataBase::Common;
};

// The authored list of sheets the manager builds its tables from.
struct LocalizationSettings {
    std::vector<SheetData> sheets;
};

} // namespace Talvorin
