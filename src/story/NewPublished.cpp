/*
 * Decides whether a route book or tale still counts as new, by matching the release dates against
 * the current UTC time and the app version. The two Show methods first run the matching recency
 * check, which also updates the stored state: an unknown release date clears the seen mark, and no
 * match sets it. The remembered date and seen mark of route books sit in the session's flag for
 * that character, those of tales in two PlayerPrefs entries.
 */
#include "story/NewPublished.h"

#include "core/app/ApplicationManager.h"
#include "core/app/PlayerPrefConst.h"
#include "engine/io/PlayerPrefs.h"
#include "foundation/Utils.h"
#include "save/SessionSaveFileManager.h"
#include "story/ReleaseDatesData.h"
#include "story/StoryCatalogue.h"
#include "story/StoryManagers.h"

namespace Talvorin {

namespace {

// Without an application manager or version info the result is 0, which lets through just the
// release entries that ask for no version.
std::int32_t AppVersion() {
    auto* app = ApplicationManager::Instance();
    auto info = app ? app->AppVersion() : nullptr;
    return info ? ReleaseDatesData::VersionToInt(info->version) : 0;
}

NewRouteBookFlag* Flag(Characters c) {
    auto* session = StoryManagers::Session();
    return session ? &session->GetNewRouteFlag(c) : nullptr;
}

} // namespace

bool NewPublished::ShowNewRouteTag(Characters c) {
    if (!IsRouteBookPublishedRecently(c, kDays))
        return false;
    // Read after the check above, which may have just changed bSeen. Without a session there is no
    // flag and so no tag.
    const NewRouteBookFlag* flag = Flag(c);
    return flag && !flag->bSeen;
}

bool NewPublished::IsRouteBookPublishedRecently(Characters c, std::int32_t days) {
    const ReleaseDatesData* data = ReleaseDatesData::GetReleaseDatesData();
    const Releases* books = data ? data->GetReleases(ReleaseDateTypes::RouteBook) : nullptr;
    const CharacterRouteData* route = StoryCatalogue::Routes().Route(c);
    if (books && route) {
        // A route holding 3 books looks for an entry with item 8.
        const std::int32_t newest = route->GetTotalNumberOfBooks() + 5;
        if (auto date = books->AnyReleaseDatesWithinTimeSpan(Utils::GetUtcNow(), Runtime::TimeSpan::FromDays(days), c,
                                                             newest, {}, AppVersion())) {
            // The same date found again leaves bSeen alone, so a tag already seen does not come
            // back for it.
            if (IsNewRouteBookPublishDate(c, *date)) {
                SetNewRouteBookPublishDate(c, *date);
                SetNewRouteBookSeen(c, false);
            }
            return true;
        }
    }
    SetNewRouteBookSeen(c, true);
    return false;
}

bool NewPublished::IsNewRouteBookPublishDate(Characters c, const std::string& date) {
    const NewRouteBookFlag* flag = Flag(c);
    return !flag || flag->date != date;
}

void NewPublished::SetNewRouteBookPublishDate(Characters c, const std::string& date) {
    if (NewRouteBookFlag* flag = Flag(c))
        flag->date = date;
}

void NewPublished::SetNewRouteBookSeen(Characters c, bool seen) {
    if (NewRouteBookFlag* flag = Flag(c))
        flag->bSeen = seen;
}

bool NewPublished::ShowNewTaleTag(Characters c, const std::string& sceneName) {
    // The recency check must stay on the left, since it can write the seen mark read on the right.
    // A missing mark counts as seen through the default 1.
    return IsTalePublishedRecently(c, sceneName, kDays) &&
           Engine::PlayerPrefs::GetInt(PlayerPrefConst::PREF_NEW_TALE_SEEN, 1) == 0;
}

bool NewPublished::IsTalePublishedRecently(Characters c, const std::string& sceneName, std::int32_t days) {
    const ReleaseDatesData* data = ReleaseDatesData::GetReleaseDatesData();
    const Releases* tales = data ? data->GetReleases(ReleaseDateTypes::Tales) : nullptr;
    if (tales) {
        if (auto date = tales->AnyReleaseDatesWithinTimeSpan(Utils::GetUtcNow(), Runtime::TimeSpan::FromDays(days), c,
                                                             std::nullopt, sceneName, AppVersion())) {
            if (*date != Engine::PlayerPrefs::GetString(PlayerPrefConst::PREF_LAST_PUBLISHED_TALE)) {
                Engine::PlayerPrefs::SetString(PlayerPrefConst::PREF_LAST_PUBLISHED_TALE, *date);
                Engine::PlayerPrefs::SetInt(PlayerPrefConst::PREF_NEW_TALE_SEEN, 0);
            }
            return true;
        }
    }
    SetNewTaleSeen();
    return false;
}

void NewPublished::SetNewTaleSeen() { Engine::PlayerPrefs::SetInt(PlayerPrefConst::PREF_NEW_TALE_SEEN, 1); }

} // namespace Talvorin
