#pragma once
// The seam between the engine and whatever shows a frame: an SDL window, an
// offscreen software surface, or nothing at all. Backends turn their platform's
// events into PlatformEvents and draw DrawLists; they know nothing of the UI.

#include <functional>
#include <memory>
#include <string>

namespace Engine {

class DrawList;
struct ImageData;
class Texture2D;

enum class DisplayMode { Headless, Window, Offscreen };

struct DisplayOptions {
    DisplayMode mode = DisplayMode::Headless;
    int width = 540; // window or screenshot size in pixels
    int height = 960;
    std::string title = "mirelo";
    std::string screenshotPath; // offscreen: where the PNG goes
    int screenshotFrames = 0;   // offscreen: frames to run before the captured one
    bool redrawWhole = false;   // offscreen: draw every frame whole, as a window must
};

// What a backend reports; positions already in canvas units (y up).
struct PlatformEvent {
    enum class Kind {
        PointerDown,
        PointerUp,
        PointerMove,
        Back,
        TextInput,
        KeyDown,
        Pause,
        Resume,
        Quit,
        Resized,
        KeyUp,
        FocusGained,
        FocusLost
    };
    Kind kind = Kind::PointerMove;
    float x = 0, y = 0;
    int pointerId = 0;
    int key = 0;         // KeyDown, KeyUp: an Engine::KeyCode
    bool repeat = false; // KeyDown: the platform's repeat of a held key
    std::string text;
};

class DisplayBackend {
public:
    virtual ~DisplayBackend() = default;
    virtual DisplayMode Mode() const = 0;
    virtual bool Open(const DisplayOptions& options) = 0;
    virtual void Close() {}
    // Delivers pending platform events; called once a frame in the input phase.
    virtual void PollEvents(const std::function<void(const PlatformEvent&)>& sink) = 0;
    virtual void Present(const DrawList& list) = 0;
    // The last presented frame; false when the backend draws nothing.
    virtual bool ReadPixels(ImageData& out) = 0;
    // Text input on or off (the on-screen keyboard or the IME on desktops).
    virtual void SetTextInput(bool) {}
    // After a Pause event: blocks, delivering events, until the window is restored or
    // closed (the frame loop runs no frames while paused, so nothing else would poll).
    virtual void WaitWhileHidden(const std::function<void(const PlatformEvent&)>&) {}
    // The pointer cursor (none: the default one), hot spot in texture pixels from the top
    // left; and the window filling its display or not. Backends without either ignore them.
    virtual void SetCursor(const Texture2D*, int /*hotX*/, int /*hotY*/) {}
    virtual void SetFullScreen(bool) {}

    static std::unique_ptr<DisplayBackend> CreateHeadless();
    static std::unique_ptr<DisplayBackend> CreateWindow();
    static std::unique_ptr<DisplayBackend> CreateOffscreen();
};

// Where a canvas of the given aspect sits, centred and letterboxed, in a target.
struct Letterbox {
    int x = 0, y = 0, width = 0, height = 0;
    static Letterbox Fit(int targetWidth, int targetHeight, float canvasWidth, float canvasHeight);
    // Target pixels (y down) to canvas units (y up).
    void ToCanvas(float px, float py, float canvasWidth, float canvasHeight, float& cx, float& cy) const;
};

} // namespace Engine
