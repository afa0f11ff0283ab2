#pragma once
// What the wallet and the migration read of the content catalogues (routes, books, tales,
// special scenes) and report to the achievement and story analytics services.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/Characters.h"

namespace Talvorin {

class ISaveCatalogue {
public:
    virtual ~ISaveCatalogue() = default;
    virtual std::vector<std::int32_t> GetRouteBookIndices(Characters character) const = 0;
    virtual std::vector<std::string> GetRouteTaleScenes(Characters character) const = 0;
    virtual std::int32_t GetPrologueHighestVersion() const = 0;
    virtual std::int32_t GetPrologueCompletedBooks() const = 0;
    // 1-based book number of the prologue book in progress, 0 when none.
    virtual std::int32_t GetPrologueInProgressBook() const = 0;
    // Length of the special-scene catalogue's ordered unlock list.
    virtual std::size_t GetSpecialSceneUnlockCount() const = 0;
    virtual void ReportIllustrationAchievement() = 0;
    virtual void RecordIllustrationEvent(Characters character, std::int32_t index, std::string_view view) = 0;
};

} // namespace Talvorin
