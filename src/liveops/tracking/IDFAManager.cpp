/*
 * Decides from prologue progress whether the tracking prompt is due, and passes the status to a
 * callback. IDFACheck goes either through ShowIDFAPopup or straight to Complete. A native answer
 * takes a separate path: CallbackForATTrackingStatus runs the callback held in PendingCompletion
 * and then records the event.
 */
#include "liveops/tracking/IDFAManager.h"

#include "core/analytics/AnalyticsSystem.h"
#include "liveops/tracking/IDFAEvent.h"
#include "save/SaveFileManager.h"
#include "save/SaveServices.h"
#include "story/StoryManagers.h"

namespace Talvorin {
namespace {

IDFAManager::OnDone& PendingCompletion() {
    static IDFAManager::OnDone pending;
    return pending;
}

void Complete(const IDFAManager::OnDone& onDone) {
    if (onDone)
        onDone(IDFAManager::AuthorizationStatus::AuthorizationStatusUnknown);
}

} // namespace

bool IDFAManager::IDFACheck(CheckLocations location, const OnDone& onDone) {
    const auto& catalogue = SaveServices::Catalogue().Get();
    const int completed = catalogue.GetPrologueCompletedBooks();
    const int inProgress = catalogue.GetPrologueInProgressBook();
    bool prompt = false;
    if (location == CheckLocations::HomePage) {
        // Three completed books are enough, and so is book 3 in progress with fewer completed.
        prompt = completed > 2 || inProgress == 3;
    } else {
        const auto* story = StoryManagers::Story();
        // Away from the home page the prompt needs a story in save slot 0 and book 3 in progress,
        // with at most two completed.
        prompt = story && story->CurrSaveSlot() == 0 && completed <= 2 && inProgress == 3;
    }
    if (prompt)
        return ShowIDFAPopup(onDone);
    Complete(onDone);
    return false;
}

bool IDFAManager::ShowIDFAPopup(const OnDone& onDone) {
    // No tracking authorization to ask for: no pre-prompt, no native request.
    Complete(onDone);
    return false;
}

void IDFAManager::CallbackForATTrackingStatus(int status) {
    const auto value = static_cast<AuthorizationStatus>(status);
    // Taken out and cleared before it runs, so one answer cannot call it twice.
    if (auto pending = std::move(PendingCompletion())) {
        PendingCompletion() = nullptr;
        pending(value);
    }
    IDFAEvent event(StatusName(value));
    AnalyticsSystem::RecordEvent(event);
}

std::string_view IDFAManager::StatusName(AuthorizationStatus status) {
    switch (status) {
    case AuthorizationStatus::AuthorizationStatusNotDetermined: return "AuthorizationStatusNotDetermined";
    case AuthorizationStatus::AuthorizationStatusRestricted: return "AuthorizationStatusRestricted";
    case AuthorizationStatus::AuthorizationStatusDenied: return "AuthorizationStatusDenied";
    case AuthorizationStatus::AuthorizationStatusAuthorized: return "AuthorizationStatusAuthorized";
    default: return "AuthorizationStatusUnknown";
    }
}

} // namespace Talvorin
