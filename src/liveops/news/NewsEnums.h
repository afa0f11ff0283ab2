/*
 * Defines the values the news converter parses from a title-news body, each listed again in
 * RUNTIME_ENUM so that text can be matched to a member, plus the lookup from a category to its
 * preference key.
 */
#pragma once
// The enumerations a news body names (by member name or number).

#include <cstdint>

#include "core/seams/INewsPopupsService.h"
#include "runtime/Enum.h"

namespace Talvorin {

enum class DisplayFrequency : std::int32_t { Once = 0, UponEachVisit = 1, Daily = 2 };
RUNTIME_ENUM(DisplayFrequency, Once, UponEachVisit, Daily)

enum class NewsItemFlags : std::int32_t { None = 0, UseAltCloseButton = 1, FlagDope = 1048576 };
// The values are single bits because the converter ORs the listed flags together:
// UseAltCloseButton with FlagDope gives 1048577.
RUNTIME_ENUM(NewsItemFlags, None, UseAltCloseButton, FlagDope)

enum class ButtonAction : std::int32_t { None = 0, GotoStore = 1, GotoURL = 2 };
RUNTIME_ENUM(ButtonAction, None, GotoStore, GotoURL)

enum class TitleNewsCategory : std::int32_t {
    // Also the converter's fallback for a missing or unreadable category.
    Sale = 0,
    ClientBook = 1,
    OtaBook = 2,
    Merch = 3,
    Promo1 = 4,
    Promo2 = 5,
    Promo3 = 6,
    Promo4 = 7,
    Maintenance = 8
};
RUNTIME_ENUM(TitleNewsCategory, Sale, ClientBook, OtaBook, Merch, Promo1, Promo2, Promo3, Promo4, Maintenance)

class NewsCategoryExtensions {
public:
    static const char* ToPlayerPrefsKey(TitleNewsCategory category);
};

} // namespace Talvorin
