/*
 * Keeps one display backend running for the process and ties it to the frame loop through two
 * hooks. Start opens the backend and registers the hooks; from then on the input phase passes
 * platform events to Input and Application and pushes changed text, cursor and full-screen wishes
 * back, while the render phase builds a DrawList and presents it. Stop undoes all of it, and also
 * runs when the reset registry asks. RenderOffscreen stands apart: it opens a backend of its own
 * and leaves the running one alone.
 */
#include "engine/render/Display.h"

#include "engine/core/Application.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/io/ImageData.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Cursor.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/RenderPasses.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Texture2D.h"

#include <fstream>

namespace Engine {

namespace {

// All that belongs to one run. Stop replaces it with a fresh State, so a new field needs a default
// that means not started.
struct State {
    std::unique_ptr<DisplayBackend> backend;
    DisplayOptions options;
    DrawList frame;
    int inputHook = 0, renderHook = 0;
    int framesDrawn = 0;
    // The last values handed to the backend, here and in the two fields below: InputPhase compares
    // against them and calls the backend again just when they differ.
    bool textInput = false;
    std::uint64_t cursorVersion = 0;
    bool fullScreen = false;
};

// Built on first use, so code that runs during static initialisation does not depend on the order
// of globals.
State& S() {
    static State state;
    return state;
}

ResetRegistration gReset{"Engine.Display", [] { Display::Stop(); }};

void Deliver(const PlatformEvent& e) {
    switch (e.kind) {
    case PlatformEvent::Kind::PointerDown: Input::FeedPointerDown({e.x, e.y}); break;
    case PlatformEvent::Kind::PointerMove: Input::FeedPointerMove({e.x, e.y}); break;
    case PlatformEvent::Kind::PointerUp: Input::FeedPointerUp({e.x, e.y}); break;
    case PlatformEvent::Kind::Back: Input::FeedBack(); break;
    case PlatformEvent::Kind::KeyDown:
        if (e.repeat)
            Input::FeedKeyRepeat(static_cast<KeyCode>(e.key));
        else
            Input::FeedKeyDown(static_cast<KeyCode>(e.key));
        break;
    case PlatformEvent::Kind::KeyUp: Input::FeedKeyUp(static_cast<KeyCode>(e.key)); break;
    case PlatformEvent::Kind::FocusGained: Application::Focus(true); break;
    case PlatformEvent::Kind::FocusLost: Application::Focus(false); break;
    case PlatformEvent::Kind::TextInput: Input::FeedText(e.text); break;
    // The application hears of the pause before the wait begins. WaitWhileHidden may then block
    // inside this call and hand events to Deliver again, so a Resume or Quit can arrive nested
    // within the Pause.
    case PlatformEvent::Kind::Pause:
        Application::Pause(true);
        if (DisplayBackend* backend = Display::backend())
            backend->WaitWhileHidden(Deliver);
        break;
    case PlatformEvent::Kind::Resume: Application::Pause(false); break;
    case PlatformEvent::Kind::Quit: Application::Quit(); break;
    case PlatformEvent::Kind::Resized: break;
    }
}

void InputPhase() {
    auto& s = S();
    if (!s.backend)
        return;
    // Events come first, since they can move the focus: the text input check below then acts on
    // this frame's focus.
    s.backend->PollEvents(Deliver);
    EventSystem* system = EventSystem::current();
    bool wantText = system && system->focused();
    if (wantText != s.textInput) {
        s.textInput = wantText;
        s.backend->SetTextInput(wantText);
    }
    if (Cursor::Version() != s.cursorVersion) {
        s.cursorVersion = Cursor::Version();
        const Vector2 hot = Cursor::hotSpot();
        s.backend->SetCursor(Cursor::texture().get(), int(hot.x), int(hot.y));
    }
    if (Screen::fullScreen() != s.fullScreen) {
        s.fullScreen = Screen::fullScreen();
        s.backend->SetFullScreen(s.fullScreen);
    }
}

void RenderPhase() {
    auto& s = S();
    if (!s.backend || s.backend->Mode() == DisplayMode::Headless)
        return;
    Display::BuildFrame(s.frame);
    s.backend->Present(s.frame);
    ++s.framesDrawn;
    // framesDrawn already counts this frame: with screenshotFrames 0 the first frame is written,
    // with 3 the fourth. Testing for equality keeps any later frame from writing the file again.
    if (s.backend->Mode() == DisplayMode::Offscreen && !s.options.screenshotPath.empty() &&
        s.framesDrawn == s.options.screenshotFrames + 1) {
        Display::WriteScreenshot(s.options.screenshotPath);
        Application::Quit(0);
    }
}

} // namespace

bool Display::Start(const DisplayOptions& options) {
    // Removes the hooks of an earlier run; without this a second Start would register both phases
    // twice.
    Stop();
    auto& s = S();
    s.options = options;
    switch (options.mode) {
    case DisplayMode::Headless: s.backend = DisplayBackend::CreateHeadless(); break;
    case DisplayMode::Window: s.backend = DisplayBackend::CreateWindow(); break;
    case DisplayMode::Offscreen: s.backend = DisplayBackend::CreateOffscreen(); break;
    }
    if (!s.backend->Open(options)) {
        // Failing here leaves no hooks registered, and the empty backend makes both phases and
        // WriteScreenshot treat the display as absent.
        if (options.mode != DisplayMode::Window) {
            s.backend.reset();
            return false;
        }
        Debug::LogError("No window could open: running without a display");
        s.options.mode = DisplayMode::Headless;
        s.backend = DisplayBackend::CreateHeadless();
        s.backend->Open(s.options);
    }
    // Registered last, once a backend is open. Stop takes an id of 0 for no hook.
    s.inputHook = FrameHooks::Add(FramePhase::Input, InputPhase, -100);
    s.renderHook = FrameHooks::Add(FramePhase::Render, RenderPhase, 0);
    return true;
}

DisplayOptions Display::OptionsFor(bool headless, const std::string& screenshotPath, int frames) {
    DisplayOptions options;
    if (!screenshotPath.empty()) {
        options.mode = DisplayMode::Offscreen;
        options.screenshotPath = screenshotPath;
        options.screenshotFrames = frames > 0 ? frames : 0;
    } else {
        options.mode = headless ? DisplayMode::Headless : DisplayMode::Window;
    }
    return options;
}

void Display::Stop() {
    auto& s = S();
    // The hooks go before the backend they use, and the backend closes before the fresh State
    // destroys it.
    if (s.inputHook)
        FrameHooks::Remove(s.inputHook);
    if (s.renderHook)
        FrameHooks::Remove(s.renderHook);
    if (s.backend)
        s.backend->Close();
    s = State{};
}

DisplayBackend* Display::backend() { return S().backend.get(); }

void Display::BuildFrame(DrawList& list) {
    list.Clear();
    Vector2 screen = Canvas::ScreenSize();
    list.canvasWidth = screen.x;
    list.canvasHeight = screen.y;
    RenderPasses::RunWorldPasses(list);
    Canvas::DrawAll(list);
}

bool Display::RenderOffscreen(int width, int height, ImageData& out) {
    // width and height size the target alone; BuildFrame still lays the list out in
    // Canvas::ScreenSize units, and Present fits it in.
    auto backend = DisplayBackend::CreateOffscreen();
    DisplayOptions options;
    options.mode = DisplayMode::Offscreen;
    options.width = width;
    options.height = height;
    if (!backend->Open(options))
        return false;
    DrawList list;
    BuildFrame(list);
    backend->Present(list);
    return backend->ReadPixels(out);
}

bool Display::WriteScreenshot(const std::string& path) {
    auto& s = S();
    ImageData image;
    if (!s.backend || !s.backend->ReadPixels(image)) {
        Debug::LogError("Screenshot: this display draws nothing");
        return false;
    }
    auto png = ImageData::EncodePng(image);
    if (!png) {
        Debug::LogError("Screenshot: " + png.error());
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png->data()), static_cast<std::streamsize>(png->size()));
    if (!out) {
        Debug::LogError("Screenshot: cannot write " + path);
        return false;
    }
    Debug::Log("Screenshot written: " + path);
    return true;
}

} // namespace Engine
