/*
 * Turns a parsed button entry into a button whose action runs later, when it is pressed. Each
 * action records its analytics events first and then opens the store or the address. The closures
 * hold copies of what they need, so neither the factory nor the DTO has to outlive the button.
 */
#include "liveops/news/ButtonFactory.h"

#include "core/analytics/AnalyticsSystem.h"
#include "core/analytics/ServerNotificationLinkClick.h"
#include "engine/core/Tasks.h"
#include "engine/io/Device.h"
#include "foundation/Logger.h"
#include "liveops/news/NewsEvents.h"
#include "runtime/Format.h"
#include "runtime/Uri.h"

namespace Talvorin {

// The action's coroutine may use captures stored inside _run, so the button must stay alive until
// this task ends. An empty action finishes at once.
Engine::Task<void> MireloNewsButton::Run() {
    if (_run)
        co_await _run();
}

bool ButtonFactory::IsOpenableUrl(const std::string& url) {
    Runtime::Uri uri;
    return Runtime::Uri::TryCreateAbsolute(url, uri) && (uri.Scheme() == "https" || uri.Scheme() == "http");
}

// Returns null for ButtonAction::None and for GotoURL with an empty address; callers must expect
// that.
std::unique_ptr<IMireloNewsButton> ButtonFactory::Create(const MireloNewsButtonDTO& dto) const {
    switch (dto.Action) {
    case ButtonAction::GotoStore: {
        auto openStore = mOpenStore;
        const std::string parent = dto.ParentId;
        return std::make_unique<MireloNewsButton>(dto.Text, [openStore, parent]() -> Engine::Task<void> {
            ServerNotificationDialogClick click(parent, "ServerNotif_PurpleButton0", "GotoStore", "");
            AnalyticsSystem::RecordEvent(click);
            GotoStoreEvent store(AppView::ServerNotifPopup);
            AnalyticsSystem::RecordEvent(store);
            // The events are already recorded here, so a press counts even when there is no store
            // opener.
            if (openStore)
                openStore();
            co_return;
        });
    }
    case ButtonAction::GotoURL: {
        if (dto.URL.empty()) {
            Logger::LogError(Runtime::Format("Cannot assign a URL to an action button in Title News. Did you forget to "
                                             "add button{0}_action_url to the JSON?",
                                             dto.Index));
            return nullptr;
        }
        const std::string parent = dto.ParentId;
        const std::string url = dto.URL;
        return std::make_unique<MireloNewsButton>(dto.Text, [parent, url]() -> Engine::Task<void> {
            ServerNotificationDialogClick click(parent, "ServerNotif_PurpleButton0", "GotoURL", url);
            AnalyticsSystem::RecordEvent(click);
            ServerNotificationLinkClick link(parent, 0, url, "", "server_popup");
            AnalyticsSystem::RecordEvent(link);
            // The address is tested at the press and not at creation: a button with an address of
            // another scheme is still created, and pressing it logs an error.
            if (IsOpenableUrl(url))
                Engine::Device::OpenURL(url);
            else
                Logger::LogError("News button: not opening " + url + " (absolute http(s) addresses only)");
            co_return;
        });
    }
    case ButtonAction::None: break;
    }
    return nullptr;
}

} // namespace Talvorin
