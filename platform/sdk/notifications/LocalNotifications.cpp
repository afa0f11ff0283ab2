/*
 * Keeps channels and notifications in a JSON file and pairs each newly scheduled entry with a
 * main-thread timer. Schedule writes the entry and starts its timer; when that fires, FallDue
 * reads the file again, shows or logs the text and marks the entry as shown. The two are tied
 * together by the entry's index in the list, so entries are appended or all cleared, not removed
 * singly.
 */
#include "sdk/notifications/LocalNotifications.h"

#include <filesystem>
#include <vector>

#include <nlohmann/json.hpp>

#ifdef MIRELO_HAVE_LIBNOTIFY
#include <libnotify/notify.h>
#endif

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/ResetRegistry.h"
#include "engine/io/Files.h"

namespace Notifications {
namespace {

struct State {
    std::vector<std::uint64_t> timers;
#ifdef MIRELO_HAVE_LIBNOTIFY
    // Each pointer holds a reference that CancelAll releases after closing the notification.
    std::vector<NotifyNotification*> shown;
#endif
};

State& Held() {
    static State* state = [] {
        auto* s = new State();
        // The reset goes through CancelAll because timers and desktop notifications must be ended,
        // not just forgotten.
        Engine::ResetRegistry::Register("Notifications.LocalNotifications", [] { LocalNotifications::CancelAll(); });
        return s;
    }();
    return *state;
}

// Gives an object with both arrays even when the file is absent, unparsable or of another shape,
// so callers can index it unchecked. The parse reports bad text as a discarded value instead of
// throwing.
nlohmann::json Read() {
    auto text = Engine::Files::ReadAllText(LocalNotifications::FilePath());
    auto root = text ? nlohmann::json::parse(text.value(), nullptr, false) : nlohmann::json();
    if (!root.is_object())
        root = nlohmann::json::object();
    if (!root.contains("notifications") || !root["notifications"].is_array())
        root["notifications"] = nlohmann::json::array();
    if (!root.contains("channels") || !root["channels"].is_array())
        root["channels"] = nlohmann::json::array();
    return root;
}

void Write(const nlohmann::json& root) {
    if (auto status = Engine::Files::WriteAllTextAtomic(LocalNotifications::FilePath(), root.dump(2)); !status)
        Engine::Debug::LogError("Notifications stand-in: cannot write " + LocalNotifications::FilePath() + ": " +
                                status.error());
}

bool ShowOnDesktop(const std::string& title, const std::string& text) {
#ifdef MIRELO_HAVE_LIBNOTIFY
    // False here and below makes FallDue log the text instead.
    if (Engine::Application::IsHeadless())
        return false;
    if (!notify_is_initted() && !notify_init("mirelo"))
        return false;
    NotifyNotification* shown = notify_notification_new(title.c_str(), text.c_str(), nullptr);
    if (!shown)
        return false;
    if (!notify_notification_show(shown, nullptr)) {
        // Not stored in the state, so its reference has to be released here.
        g_object_unref(G_OBJECT(shown));
        return false;
    }
    Held().shown.push_back(shown);
    return true;
#else
    (void)title;
    (void)text;
    return false;
#endif
}

void FallDue(int index) {
    auto root = Read();
    auto& list = root["notifications"];
    // The index comes from an earlier read, so it is checked against the list as it is now. The
    // state check keeps an entry from being shown twice.
    if (index < 0 || index >= static_cast<int>(list.size()) || list[index].value("state", "") != "scheduled")
        return;
    auto& entry = list[index];
    const std::string title = entry.value("title", std::string());
    const std::string text = entry.value("text", std::string());
    if (!ShowOnDesktop(title, text))
        Engine::Debug::Log("Local notification due: " + title + ": " + text);
    // Set even if the text was only logged.
    entry["state"] = "shown";
    Write(root);
}

} // namespace

std::string LocalNotifications::FilePath() {
    return (std::filesystem::path(Engine::Files::PersistentDataPath()) / kFileName).string();
}

void LocalNotifications::RegisterChannel(const NotificationChannel& channel) {
    auto root = Read();
    // The first registration of an id wins; a later one with another name changes nothing.
    for (const auto& known : root["channels"])
        if (known.value("id", "") == channel.id)
            return;
    root["channels"].push_back({{"id", channel.id},
                                {"name", channel.name},
                                {"description", channel.description},
                                {"importance", channel.importance}});
    Write(root);
}

int LocalNotifications::Schedule(const LocalNotification& notification) {
    auto root = Read();
    auto& list = root["notifications"];
    // The size before the append is the new entry's index: with two entries in the list, it is 2.
    const int index = static_cast<int>(list.size());
    list.push_back({{"channel", notification.channel},
                    {"title", notification.title},
                    {"text", notification.text},
                    {"icon", notification.icon},
                    {"color", notification.color},
                    {"fireTimeUtc", notification.fireTimeUtc.ToString("o")},
                    {"state", "scheduled"}});
    // Written before the timer starts, since FallDue finds the entry through the file.
    Write(root);
    const double seconds = (notification.fireTimeUtc - Runtime::DateTime::UtcNow()).TotalSeconds();
    // A time 90 s ahead waits 90 s; one 5 s past gives -5 and is raised to 0.
    Held().timers.push_back(Engine::MainThread::AddTimer(seconds > 0 ? seconds : 0, [index] { FallDue(index); }));
    return index;
}

void LocalNotifications::CancelAll() {
    auto& state = Held();
    // A timer left running would hold an index into the old list: after the clearing, index 0
    // would belong to the next notification scheduled.
    for (const auto timer : state.timers)
        Engine::MainThread::CancelTimer(timer);
    state.timers.clear();
#ifdef MIRELO_HAVE_LIBNOTIFY
    for (auto* shown : state.shown) {
        notify_notification_close(shown, nullptr);
        g_object_unref(G_OBJECT(shown));
    }
    state.shown.clear();
#endif
    if (!Engine::Files::Exists(FilePath()))
        return;
    auto root = Read();
    // Only the notifications are emptied; registered channels stay in the file.
    root["notifications"] = nlohmann::json::array();
    Write(root);
}

} // namespace Notifications
