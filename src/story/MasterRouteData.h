#pragma once
// The route catalogue: the prologue (route 0) and the six character routes with their books,
// chapters and tales. Authored content, read-only at run time.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/Characters.h"
#include "foundation/Fields.h"
#include "story/CharacterRouteData.h"
#include "story/IRouteInfo.h"

namespace Talvorin {

class SaveFileData;

class MasterRouteData {
public:
    std::vector<CharacterRouteData> routes;
    MIRELO_FIELDS(routes)

    // None (logged) when the text is not a catalogue.
    static std::optional<MasterRouteData> FromJson(std::string_view text);

    std::int32_t RouteCount() const { return std::int32_t(routes.size()); }
    const CharacterRouteData* Route(Characters c) const;
    CharacterRouteData* Route(Characters c);

    static Characters GetCharacterNameFromRouteIndex(std::int32_t index) { return static_cast<Characters>(index); }
    bool HasRouteBooks(Characters c) const;
    bool HasRouteBook(Characters c, std::int32_t bookNumber) const { return HasRouteBookIndex(c, bookNumber - 6); }
    bool HasRouteBookIndex(Characters c, std::int32_t bookIndex) const;
    // The slot's highest completed position is earlier than the route's last chapter.
    bool NewContentAvailable(Characters c, const SaveFileData* slot) const;
    bool ContainsRouteScene(const std::string& name) const;
    bool ContainsPrologueScene(const std::string& name) const;
    bool ContainsTalesScene(const std::string& name) const { return GetTaleDataFromSceneName(name) != nullptr; }
    const TaleData* GetTaleDataFromSceneName(const std::string& name) const;
    // Numbers each route's tales for their bundles first.
    std::vector<const TaleData*> GetAllTales();
    std::vector<const ChapterData*> GetAllRouteChapters() const;
    // A NullRouteInfo when no chapter plays that scene; the lower route wins a shared scene.
    std::unique_ptr<IRouteInfo> GetRouteInfoFromSceneName(const std::string& name) const;
    std::int32_t GetPrologueHighestVersion() const;
};

} // namespace Talvorin
