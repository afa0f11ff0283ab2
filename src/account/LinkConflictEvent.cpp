/*
 * Builds the analytics event for a clash between two accounts, writing the fields of each summary
 * under a local_ or remote_ prefix. The constructor first swaps an absent summary for an empty
 * one, so the same names are sent in either case. Record builds the event from two present
 * summaries and hands it on at once.
 */
#include "account/LinkConflictEvent.h"

#include "core/analytics/AnalyticsSystem.h"

#include <cstdint>

namespace Talvorin {

namespace {

PeekData OrEmpty(const std::optional<PeekData>& data) {
    if (data)
        return *data;
    PeekData empty;
    // This makes local_error or remote_error go out as 1, marking the side whose summary was
    // absent.
    empty.peek_errors = true;
    return empty;
}

struct Count {
    const char* name;
    std::int32_t PeekData::*field;
};

// Each entry produces two metrics through the loop in the constructor: "coins" becomes local_coins
// and remote_coins.
constexpr Count kCounts[] = {
    {"coins", &PeekData::coins},
    {"keys", &PeekData::keys},
    {"chapters_read", &PeekData::chapters_read},
    {"books_purchased", &PeekData::books_purchased},
    {"juicy_choices_purchased", &PeekData::juicy_choices_purchased},
    {"postcards", &PeekData::postcards},
    {"trinkets", &PeekData::trinkets},
    {"special_scenes_unlocked", &PeekData::special_scenes_unlocked},
    {"tales_purchased", &PeekData::tales_purchased},
    {"illus_unlocked", &PeekData::illus_unlocked},
};

} // namespace

LinkConflictEvent::LinkConflictEvent(const std::optional<PeekData>& localData,
                                     const std::optional<PeekData>& remoteData, LinkAccountActivity::LoginType login,
                                     LinkAccountActivity::ActivityType activity)
    : CustomAnalytic("link_conflict") {
    const PeekData local = OrEmpty(localData);
    const PeekData remote = OrEmpty(remoteData);
    // A missing date is sent as DateTime::MinValue, so the attribute is still present and that
    // value has to be read as unknown.
    const auto date = [](const std::optional<Runtime::DateTime>& d) { return d.value_or(Runtime::DateTime::MinValue); };
    AddAttribute("login_type", Runtime::EnumToString(login));
    AddAttribute("link_activity", Runtime::EnumToString(activity));
    AddAttribute("local_playfab_id", local.playfabId);
    AddAttribute("remote_playfab_id", remote.playfabId);
    AddAttribute("local_last_login", date(local.last_login));
    AddAttribute("remote_last_login", date(remote.last_login));
    AddAttribute("local_created", date(local.created));
    AddAttribute("remote_created", date(remote.created));
    AddMetric("local_has_tovane", local.IsTovanePlayer ? 1 : 0);
    AddMetric("remote_has_tovane", remote.IsTovanePlayer ? 1 : 0);
    for (const auto* side : {"local_", "remote_"}) {
        // The first letter of the prefix picks the summary, 'l' for local and anything else for
        // remote, so changing the prefixes means changing this test too.
        const PeekData& data = side[0] == 'l' ? local : remote;
        for (const Count& count : kCounts)
            AddMetric(std::string(side) + count.name, data.*(count.field));
    }
    AddMetric("local_error", local.peek_errors ? 1 : 0);
    AddMetric("remote_error", remote.peek_errors ? 1 : 0);
    AddMetric("local_pronoun", local.pronoun);
    AddMetric("remote_pronoun", remote.pronoun);
    AddAttribute("local_name", local.name);
    AddAttribute("remote_name", remote.name);
}

void LinkConflictEvent::Record(const PeekData& local, const PeekData& remote, LinkAccountActivity::LoginType login,
                               LinkAccountActivity::ActivityType activity) {
    LinkConflictEvent event(local, remote, login, activity);
    AnalyticsSystem::RecordEvent(event);
}

} // namespace Talvorin
