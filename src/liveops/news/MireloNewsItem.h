/*
 * Carries one news entry from parsing to its dialog: eligibility checks read the category,
 * frequency and timestamp, and the presenter reads the texts, media paths, buttons and flags.
 * Fields are open to change, while the id is fixed once it has been asked for.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/app/Characters.h"
#include "liveops/news/IMireloNewsButton.h"
#include "liveops/news/NewsEnums.h"
#include "runtime/DateTime.h"
#include "sdk/playfab/ClientModels.h"

namespace Talvorin {

// One title-news record read into the fields of its popup.
struct MireloNewsItem {
    PlayFab::ClientModels::TitleNewsItem Item;
    DisplayTitleNewsAudience Audience = DisplayTitleNewsAudience::None;
    // MinValue stands for no expiry.
    Runtime::DateTime ExpirationDate = Runtime::DateTime::MinValue;
    std::string Message;
    // The presenter shows and runs the first one; entries are used without a null check.
    std::vector<std::shared_ptr<IMireloNewsButton>> ActionButtons;
    TitleNewsCategory Category = TitleNewsCategory::Sale;
    std::int32_t Build = -1;
    Characters Character = Characters::None;
    DisplayFrequency Frequency = DisplayFrequency::Once;
    std::string ImagePath;
    std::string OverrideID;
    // A bit mask of NewsItemFlags values, tested with HasFlag.
    std::int32_t Flags = 0;
    // Empty means the dialog gets no play button.
    std::string VideoPath;
    std::string Segment;

    // The override id when it holds more than blanks, else the hash of title and dates.
    const std::string& Id() const;
    std::string GetDefaultId() const;
    std::size_t NumActionButtons() const { return ActionButtons.size(); }
    bool HasActionButtons() const { return !ActionButtons.empty(); }
    bool HasFlag(NewsItemFlags flag) const { return (Flags & static_cast<std::int32_t>(flag)) != 0; }
    bool HasExpirationDate() const { return ExpirationDate > Runtime::DateTime::MinValue; }
    // Also true for an item without an expiry, since MinValue lies before any deadline; ask
    // HasExpirationDate first.
    bool ExpiresAtOrBefore(const Runtime::DateTime& deadline) const { return ExpirationDate <= deadline; }
    const std::string& Title() const;
    static std::string Formatted(const Runtime::DateTime& value);
    std::string ToString() const;

private:
    // Filled by Id, a const method, hence mutable; copies of the item take it along.
    mutable std::optional<std::string> _id;
};

} // namespace Talvorin
