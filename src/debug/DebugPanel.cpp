/*
 * Holds what the debug panel shows and feeds it from two sides: the static calls, which act on the
 * panel in use, and the engine's log. Log entries go from the sink into a locked inbox, and Update
 * moves them on to the console lines and the warning and error counts. The viewport and its rows
 * read the maps and the waiting lines from here each frame. Apart from main() and Create, the
 * static calls use Existing() and do nothing when there is no panel.
 */
#include "debug/DebugPanel.h"

#include "debug/DebugPanelViewport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Time.h"

#include <mutex>
#include <utility>

namespace Kestro {

namespace {

struct Statics {
    Engine::Ref<DebugPanel> mMain;
};

Statics& S() {
    static Statics statics;
    return statics;
}

// After the reset no panel is remembered, so the next Existing() searches the scene again.
const Engine::ResetRegistration kReset{"Kestro.DebugPanel", [] { S() = Statics(); }};

// The first `count` characters of a UTF-8 text.
std::string FirstCharacters(const std::string& text, std::size_t count) {
    // Bytes of the form 10xxxxxx continue a character, so they are taken along with its first
    // byte. For "éa" and a count of 1 the bytes C3 A9 are both kept and the cut falls at 2, never
    // inside the é.
    std::size_t at = 0;
    for (std::size_t n = 0; at < text.size() && n < count; ++n) {
        ++at;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
            ++at;
    }
    return text.substr(0, at);
}

} // namespace

struct DebugPanel::Inbox {
    struct Line {
        Engine::LogType type;
        std::string message;
    };
    std::mutex mutex;
    std::vector<Line> lines;
};

// While there is no panel the search is repeated on each call; a found one is remembered.
DebugPanel* DebugPanel::Existing() {
    if (!S().mMain)
        S().mMain = Engine::GameObject::FindObjectOfType<DebugPanel>(true);
    return S().mMain.Get();
}

DebugPanel& DebugPanel::main() {
    if (auto* panel = Existing())
        return *panel;
    auto* object = Engine::GameObject::Create(kObjectName);
    S().mMain = &object->AddComponent<DebugPanel>();
    return *S().mMain;
}

DebugPanel& DebugPanel::Create(PanelState stateOnAwake) {
    // Built inactive so the settings are in place when it wakes.
    auto* object = Engine::GameObject::Create(kObjectName);
    object->SetActive(false);
    auto& panel = object->AddComponent<DebugPanel>();
    // The viewport reads this when it wakes, and it is added by the panel's own Awake, which runs
    // on the activation below.
    panel.stateOnAwake = stateOnAwake;
    S().mMain = &panel;
    object->SetActive(true);
    return panel;
}

void DebugPanel::Log(const std::string& name, const std::string& value) { Log(name, "", "", value); }

void DebugPanel::Log(const std::string& name, const std::string& category, const std::string& value) {
    Log(name, category, "", value);
}

void DebugPanel::Log(const std::string& name, const std::string& category, const std::string& trace,
                     const std::string& value) {
    auto* panel = Existing();
    if (!panel)
        return;
    // The name alone is the key, so logging it again under another category moves the field there.
    panel->parameters[name] = Field{name, value, category, trace};
    // An existing category keeps its flag: assigning true here would bring a hidden category back
    // with each logged value.
    panel->categories.try_emplace(category, true);
}

void DebugPanel::LogConsole(const std::string& value) {
    if (auto* panel = Existing())
        panel->AddConsoleLine(value);
}

// At 1000 waiting lines the list is cut to the newest 500, so the costly shift happens once per
// 500 lines and not for each one.
void DebugPanel::AddConsoleLine(std::string line) {
    consoleMessages.push_back(std::move(line));
    // Lines wait while the console is not shown; more than it keeps would only be dropped.
    if (consoleMessages.size() >= 2 * kConsoleLines)
        consoleMessages.erase(consoleMessages.begin(),
                              consoleMessages.end() - static_cast<std::ptrdiff_t>(kConsoleLines));
}

void DebugPanel::Break(const std::string& name) {
    if (auto* panel = Existing())
        panel->parameters.erase(name);
}

void DebugPanel::Clear() {
    auto* panel = Existing();
    if (!panel)
        return;
    panel->parameters.clear();
    panel->categories.clear();
    panel->consoleMessages.clear();
    // The rows already shown belong to the viewport, so they are only marked here. RefreshConsole
    // removes them before it adds waiting lines, which lets lines logged after this call survive.
    panel->clearConsole = true;
}

void DebugPanel::ClearCategory(const std::string& category) {
    auto* panel = Existing();
    if (!panel || !DebugPanelViewport::main() || !panel->categories.count(category))
        return;
    for (auto it = panel->parameters.begin(); it != panel->parameters.end();) {
        if (it->second.category == category) {
            // The row is hidden before the entry is erased because the name passed is the entry's
            // own key.
            DebugPanelViewport::RemoveField(it->first);
            it = panel->parameters.erase(it);
        } else {
            ++it;
        }
    }
    panel->categories.erase(category);
}

bool DebugPanel::IsDeflog(const std::string& category) { return category == "Error" || category == "Warning"; }

void DebugPanel::TurnAll(bool visible) {
    if (auto* panel = Existing())
        for (auto& [name, shown] : panel->categories)
            shown = visible;
}

void DebugPanel::IngorDefLog(bool ignore) {
    auto* panel = Existing();
    if (!panel)
        return;
    panel->ignoreDefLog = ignore;
    if (ignore)
        for (const char* category : {"Error", "Warning", "Default Log"})
            panel->categories.erase(category);
    // This runs for both values: present error and warning fields go even when ignoring is
    // switched off, and later messages bring them back. Their counts in mLogCounts go on from
    // where they stood.
    std::erase_if(panel->parameters, [](const auto& entry) { return IsDeflog(entry.second.category); });
}

// Rows already shown come before the lines still waiting, so the result runs from oldest to
// newest.
std::vector<std::string> DebugPanel::GetConsoleStringsSlow() const {
    std::vector<std::string> lines;
    if (auto* view = DebugPanelViewport::main())
        lines = view->GetConsoleStringsSlow();
    lines.insert(lines.end(), consoleMessages.begin(), consoleMessages.end());
    return lines;
}

std::string DebugPanel::EscapeRichText(const std::string& line) {
    // A zero-width space after each '<' keeps any tag from being read as one.
    std::string escaped;
    escaped.reserve(line.size());
    for (char c : line) {
        escaped += c;
        if (c == '<')
            escaped += "\u200B";
    }
    return escaped;
}

void DebugPanel::Awake() {
    // This must come first, as IngorDefLog is static and finds its panel through Existing(). The
    // ignore setting in turn must stand before the viewport is added, because the viewport reads
    // it on waking.
    S().mMain = this;
    gameObject().SetAsFirstSibling();
    IngorDefLog(ignoreDefLogByDefault);
    if (visible && !hideInEditMode && !GetComponent<DebugPanelViewport>())
        gameObject().AddComponent<DebugPanelViewport>();
    Engine::Object::DontDestroyOnLoad(&gameObject());
}

void DebugPanel::OnEnable() {
    if (mSink >= 0)
        return;
    // The sink holds its own share of the inbox, so a log call still running on another thread
    // during OnDisable writes to live memory. Each enabling starts with an empty inbox.
    mInbox = std::make_shared<Inbox>();
    mSink = Engine::Debug::AddSink([inbox = mInbox](const Engine::LogEntry& entry) {
        std::lock_guard lock(inbox->mutex);
        inbox->lines.push_back({entry.type, entry.message});
    });
}

void DebugPanel::OnDisable() {
    if (mSink < 0)
        return;
    Engine::Debug::RemoveSink(mSink);
    mSink = -1;
}

void DebugPanel::OnDestroy() {
    // Another panel may have taken over since; its registration must stay.
    if (S().mMain == this)
        S().mMain = nullptr;
}

void DebugPanel::OnLogMessage(bool warning, bool error, const std::string& message) {
    AddConsoleLine(EscapeRichText(message));
    // Ignored, they would come back as fields only to be removed again.
    if ((!warning && !error) || ignoreDefLog)
        return;
    const std::string category = error ? "Error" : "Warning";
    const std::string name = FirstCharacters(message, kLogNameLength);
    // Messages of one kind that share their first 48 characters are counted together: the third
    // such warning shows "3". A warning and an error with the same beginning have separate counts
    // but share one field, which shows whichever came last.
    const int count = ++mLogCounts[category + "/" + name];
    parameters[name] = Field{name, std::to_string(count), category, ""};
    categories.try_emplace(category, true);
}

void DebugPanel::Update() {
    std::vector<Inbox::Line> lines;
    if (mInbox) {
        // The lock is held only for the swap. Were the lines handled under it, a log call made on
        // the way would reach the sink and wait for a mutex this thread already holds.
        std::lock_guard lock(mInbox->mutex);
        lines.swap(mInbox->lines);
    }
    for (const auto& line : lines)
        OnLogMessage(line.type == Engine::LogType::Warning,
                     line.type == Engine::LogType::Error || line.type == Engine::LogType::Exception, line.message);

    if (!showFPS)
        return;
    fpsTime += Engine::Time::UnscaledDeltaTime();
    ++mFrames;
    // Twelve frames in 0.2 seconds give 12 / 0.2 + 0.5 = 60.5, cut to 60. The second test prevents
    // a division by zero when the delay is 0 and no time has passed.
    if (fpsTime >= fpsUpdateDelay && fpsTime > 0) {
        fps = static_cast<int>(static_cast<float>(mFrames) / fpsTime + 0.5f);
        fpsTime = 0;
        mFrames = 0;
        Log("FPS", "System", std::to_string(fps));
    }
}

} // namespace Kestro
