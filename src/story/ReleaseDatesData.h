#pragma once
// The release dates of route books and tales (title data "release_dates"), read at login:
// was something of this kind released within the last N days for this character?

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/Characters.h"
#include "foundation/Fields.h"
#include "runtime/DateTime.h"
#include "runtime/Enum.h"
#include "runtime/TimeSpan.h"

namespace Talvorin {

enum class ReleaseDateTypes : std::int32_t { None = 0, Tales = 1, RouteBook = 2 };
RUNTIME_ENUM(ReleaseDateTypes, None, Tales, RouteBook)

class ReleaseItem {
public:
    std::string name; // a tale's scene name; not read for books
    std::string date; // round-trip UTC text
    std::int32_t chars = 0;
    std::int32_t item = -1;                  // a book's number (Book VI is 6)
    std::int32_t version = 0;                // lowest application version ("1.23" is 123); 0 for any
    std::optional<Runtime::DateTime> dtDate; // parsed from `date` after reading
    MIRELO_FIELDS(name, date, chars, item, version)

    bool HasCharacter(Characters c) const { return (chars & Bit(c)) != 0; }
    void SetCharacter(Characters c) { chars |= Bit(c); }
    void RemoveCharacter(Characters c) { chars &= ~Bit(c); }

private:
    static std::int32_t Bit(Characters c) {
        return static_cast<std::int32_t>(1u << (static_cast<std::uint32_t>(c) % 32u));
    }
};

class Releases {
public:
    ReleaseDateTypes type = ReleaseDateTypes::None;
    std::vector<ReleaseItem> items;
    MIRELO_FIELDS(type, items)

    const ReleaseItem* FindItem(std::string_view name) const;
    bool AddItem(const std::string& name, std::int32_t appVersion);
    // The date text of the first entry released within [now - window, now] that passes the filters.
    std::optional<std::string> AnyReleaseDatesWithinTimeSpan(Runtime::DateTime now, Runtime::TimeSpan window,
                                                             std::optional<Characters> character,
                                                             std::optional<std::int32_t> item, std::string_view name,
                                                             std::int32_t appVersion) const;
};

class ReleaseDatesData {
public:
    static constexpr const char* kTitleDataKey = "release_dates";
    std::vector<Releases> dates;
    MIRELO_FIELDS(dates)

    static const char* GetTitleDataKey() { return kTitleDataKey; }
    // None (logged) when the text is not a release record.
    static std::optional<ReleaseDatesData> FromJson(std::string_view text);
    // The record of the latest login that held the title-data value; none before.
    static const ReleaseDatesData* GetReleaseDatesData();

    const Releases* GetReleases(ReleaseDateTypes type) const;
    Releases& AddRelease(ReleaseDateTypes type);

    // "1.24" is 124.
    static std::int32_t VersionToInt(std::string_view version);
};

} // namespace Talvorin
