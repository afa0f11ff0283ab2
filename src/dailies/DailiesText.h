#pragma once

#include <string>
#include <string_view>

#include "core/localization/LocalizationManager.h"

namespace Talvorin::DailiesText {

// A "Common" sheet text; the key itself before the sheets load.
inline std::string Common(std::string_view key) {
    auto* loc = LocalizationManager::Instance();
    return loc ? loc->GetText(key) : std::string(key);
}

} // namespace Talvorin::DailiesText
