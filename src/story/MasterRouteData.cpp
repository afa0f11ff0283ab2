/*
 * Parses the route catalogue and answers lookups on it by character, by scene name or across all
 * routes. A character's enum value is also its position in routes, with the prologue at 0, and the
 * book and progress queries build on that through Route. Scene lookups are linear scans in which
 * the first match wins. Several results are pointers into the catalogue, so it must outlive them
 * and its vectors must not be changed meanwhile.
 */
#include "story/MasterRouteData.h"

#include "foundation/Logger.h"
#include "foundation/Serializer.h"
#include "save/SaveFileData.h"
#include "story/NullRouteInfo.h"
#include "story/RouteInfoFactory.h"

#include <algorithm>

namespace Talvorin {

std::optional<MasterRouteData> MasterRouteData::FromJson(std::string_view text) {
    // Bad input fails in two ways: text that is not JSON throws, while JSON that does not fit the
    // type gives an empty result. Both are logged and reach the caller as none.
    try {
        auto data = Serializer::Deserialize<MasterRouteData>(text);
        if (!data)
            Logger::LogError("The route catalogue could not be read");
        return data;
    } catch (const JsonParseError& e) {
        Logger::LogError(std::string("The route catalogue is not JSON: ") + e.what());
        return std::nullopt;
    }
}

// Null for a value outside the catalogue, negative ones included, so callers can pass any
// Characters value and test the result.
const CharacterRouteData* MasterRouteData::Route(Characters c) const {
    const auto index = static_cast<std::int32_t>(c);
    return index >= 0 && index < RouteCount() ? &routes[std::size_t(index)] : nullptr;
}

CharacterRouteData* MasterRouteData::Route(Characters c) {
    const auto index = static_cast<std::int32_t>(c);
    return index >= 0 && index < RouteCount() ? &routes[std::size_t(index)] : nullptr;
}

bool MasterRouteData::HasRouteBooks(Characters c) const {
    const CharacterRouteData* route = Route(c);
    return route && !route->books.empty();
}

// With three books, index 2 passes (3 >= 3) and index 3 does not (3 >= 4). The sum is done in 64
// bits so that adding 1 to the largest index cannot overflow.
bool MasterRouteData::HasRouteBookIndex(Characters c, std::int32_t bookIndex) const {
    return HasRouteBooks(c) && std::int64_t(Route(c)->books.size()) >= std::int64_t(bookIndex) + 1;
}

// A missing route or slot counts as a default RouteProgress. The comparison is strict, so a slot
// standing exactly at the last chapter has nothing new.
bool MasterRouteData::NewContentAvailable(Characters c, const SaveFileData* slot) const {
    const CharacterRouteData* route = Route(c);
    const RouteProgress last = route ? route->GetHighestBookChapterIndices() : RouteProgress();
    const RouteProgress highest = slot ? slot->GetHighestProgress() : RouteProgress();
    return highest < last;
}

bool MasterRouteData::ContainsRouteScene(const std::string& name) const {
    // Starts at 1 because route 0 is the prologue, which ContainsPrologueScene covers; a scene
    // found there alone gives false here.
    for (std::size_t r = 1; r < routes.size(); ++r) {
        if (routes[r].GetIndicesFromSceneName(name))
            return true;
    }
    return false;
}

bool MasterRouteData::ContainsPrologueScene(const std::string& name) const {
    return !routes.empty() && routes[0].GetIndicesFromSceneName(name).has_value();
}

const TaleData* MasterRouteData::GetTaleDataFromSceneName(const std::string& name) const {
    for (const auto& route : routes) {
        for (const auto& tale : route.tales) {
            if (tale.scene.Name() == name)
                return &tale;
        }
    }
    return nullptr;
}

std::vector<const TaleData*> MasterRouteData::GetAllTales() {
    std::vector<const TaleData*> result;
    for (auto& route : routes) {
        // Not const because of this call. It runs before the addresses of the route's tales are
        // taken, so the pointers refer to the processed entries.
        route.ProcessTales();
        for (const auto& tale : route.tales)
            result.push_back(&tale);
    }
    return result;
}

std::vector<const ChapterData*> MasterRouteData::GetAllRouteChapters() const {
    std::vector<const ChapterData*> result;
    for (const auto& route : routes)
        for (const auto& book : route.books)
            for (const auto& chapter : book.chapters)
                result.push_back(&chapter);
    return result;
}

std::unique_ptr<IRouteInfo> MasterRouteData::GetRouteInfoFromSceneName(const std::string& name) const {
    for (std::size_t r = 0; r < routes.size(); ++r) {
        // The position r is passed on as the character, the same equivalence Route relies on.
        if (auto indices = routes[r].GetIndicesFromSceneName(name))
            return RouteInfoFactory::Create(std::int32_t(r), indices->Book(), indices->Chapter());
    }
    return std::make_unique<NullRouteInfo>();
}

std::int32_t MasterRouteData::GetPrologueHighestVersion() const {
    // Stays -1 when there is no prologue or it has no chapters, which keeps that case apart from a
    // real version 0.
    std::int32_t highest = -1;
    if (routes.empty())
        return highest;
    for (const auto& book : routes[0].books)
        for (const auto& chapter : book.chapters)
            highest = std::max(highest, chapter.version);
    return highest;
}

} // namespace Talvorin
