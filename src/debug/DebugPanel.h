#pragma once
// The debug panel's model: named fields grouped by category and the console lines waiting to
// be shown. It lives on a persistent object (created on demand by main()); while enabled it
// hears the engine's log, each line going to the console and each warning and error counted
// as a field of "Warning" or "Error". The view (DebugPanelViewport) is added when visible.

#include "debug/PanelState.h"

#include "engine/core/Color.h"
#include "engine/core/Component.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Kestro {

class DebugPanel : public Engine::Cloneable<DebugPanel> {
public:
    static constexpr const char* kObjectName = "DebugPanel";
    static constexpr std::size_t kLogNameLength = 48;
    static constexpr std::size_t kConsoleLines = 500; // as many as the console keeps

    struct Field {
        std::string name;
        std::string value;
        std::string category;
        std::string trace;
    };

    std::map<std::string, Field> parameters;
    std::map<std::string, bool> categories;
    std::vector<std::string> consoleMessages;
    bool clearConsole = false;
    std::vector<std::string> keys;

    bool hideInEditMode = false;
    bool visible = true;
    PanelState stateOnAwake = PanelState::Closed;
    bool showFPS = true;
    float lockAlphaMultiplier = 0.5f;
    bool ignoreDefLog = false;
    bool ignoreDefLogByDefault = false;
    float fpsUpdateDelay = 0.2f;
    float fpsTime = 0;
    int fps = 0;
    Engine::Color bgColor{0, 0.5f, 1, 0.5f};
    Engine::Color consoleColor{1, 0.5f, 0, 1};
    Engine::Color defaultColor = Engine::Color::White();

    // The panel in use: the one set, else the first in the scene, else a new "DebugPanel".
    static DebugPanel& main();
    // The panel in use without creating one.
    static DebugPanel* Existing();
    // A new persistent panel object; the settings apply before it starts.
    static DebugPanel& Create(PanelState stateOnAwake);

    static void Log(const std::string& name, const std::string& value);
    static void Log(const std::string& name, const std::string& category, const std::string& value);
    static void Log(const std::string& name, const std::string& category, const std::string& trace,
                    const std::string& value);
    static void LogConsole(const std::string& value);
    static void Break(const std::string& name);
    static void Clear();
    static void ClearCategory(const std::string& category);
    static bool IsDeflog(const std::string& category);
    static void TurnAll(bool visible);
    static void IngorDefLog(bool ignore);

    std::vector<std::string> GetConsoleStringsSlow() const;
    // What the console shows of a log line: its tags stay text.
    static std::string EscapeRichText(const std::string& line);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    struct Inbox;
    void AddConsoleLine(std::string line);
    void OnLogMessage(bool warning, bool error, const std::string& message);

    // Log lines may come from any thread; they wait here for the main thread's next frame.
    std::shared_ptr<Inbox> mInbox;
    int mSink = -1;
    int mFrames = 0;
    std::map<std::string, int> mLogCounts;
};

} // namespace Kestro
