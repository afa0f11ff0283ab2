/*
 * Shows draw lists in an SDL window and turns SDL's input into platform events in canvas units.
 * Open builds the video subsystem, window, renderer and canvas renderer in that order, and Close
 * undoes whatever part of that exists. Present letterboxes each list into the renderer's output
 * and remembers its canvas size, which later pointer events are mapped with. PollEvents and
 * WaitWhileHidden both feed Translate, which passes its results straight to the caller's sink, and
 * they share the flag that ends the wait.
 */
#include "engine/core/Log.h"
#include "engine/io/ImageData.h"
#include "engine/render/DisplayBackend.h"
#include "engine/render/SdlCanvasRenderer.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/KeyCode.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Texture2D.h"

namespace Engine {

namespace {

// Letters, digits and function keys are mapped by their distance from the first of their run, so
// KeyCode must keep A to Z, Alpha0 to Alpha9 and F1 to F12 consecutive, as SDL does. SDLK_c, for
// instance, is 2 past SDLK_a and becomes KeyCode::A + 2. Other keys give KeyCode::None, which
// Translate tests for as 0.
int TranslateKey(SDL_Keycode key) {
    switch (key) {
    case SDLK_BACKSPACE: return static_cast<int>(KeyCode::Backspace);
    case SDLK_DELETE: return static_cast<int>(KeyCode::Delete);
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return static_cast<int>(KeyCode::Return);
    case SDLK_LEFT: return static_cast<int>(KeyCode::LeftArrow);
    case SDLK_RIGHT: return static_cast<int>(KeyCode::RightArrow);
    case SDLK_HOME: return static_cast<int>(KeyCode::Home);
    case SDLK_END: return static_cast<int>(KeyCode::End);
    case SDLK_TAB: return static_cast<int>(KeyCode::Tab);
    case SDLK_ESCAPE: return static_cast<int>(KeyCode::Escape);
    case SDLK_UP: return static_cast<int>(KeyCode::UpArrow);
    case SDLK_DOWN: return static_cast<int>(KeyCode::DownArrow);
    case SDLK_SPACE: return static_cast<int>(KeyCode::Space);
    default: break;
    }
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<int>(KeyCode::A) + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<int>(KeyCode::F1) + (key - SDLK_F1);
    return static_cast<int>(KeyCode::None);
}

// A resizable portrait window with SDL's renderer, the canvas letterboxed inside.
class WindowDisplayBackend final : public DisplayBackend {
public:
    ~WindowDisplayBackend() override { Close(); }
    DisplayMode Mode() const override { return DisplayMode::Window; }

    bool Open(const DisplayOptions& options) override {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            Debug::LogError(std::string("Video failed to start: ") + SDL_GetError());
            return false;
        }
        // Set before any later step can fail, so that Close on those paths gives the subsystem
        // back.
        mVideo = true;
        // Without a display SDL falls back to a driver whose windows nobody sees; a player
        // who asked for a window is told so instead (unless SDL_VIDEODRIVER chose it).
        const char* driver = SDL_GetCurrentVideoDriver();
        const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
        // A hidden driver is accepted only when the environment names that same one, in whatever
        // letter case; with the variable unset or naming another, Open fails.
        if (driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) &&
            !(chosen && SDL_strcasecmp(chosen, driver) == 0)) {
            Debug::LogError(std::string("No display to open a window on: SDL found only its '") + driver +
                            "' video driver (neither DISPLAY nor WAYLAND_DISPLAY names a display)");
            Close();
            return false;
        }
        // SDL reads this hint when a texture is created, so it has to be set before the canvas
        // renderer makes its first one.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        mWindow = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                   options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!mWindow) {
            Debug::LogError(std::string("Window failed to open: ") + SDL_GetError());
            Close();
            return false;
        }
        // An accelerated renderer waits for the display's refresh in SDL_RenderPresent. The
        // software fallback asks for no such wait, so frames may not be paced there.
        mRenderer = SDL_CreateRenderer(mWindow, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!mRenderer)
            mRenderer = SDL_CreateRenderer(mWindow, -1, SDL_RENDERER_SOFTWARE);
        if (!mRenderer) {
            Debug::LogError(std::string("Renderer failed to start: ") + SDL_GetError());
            Close();
            return false;
        }
        // keepsPixels stays false: SDL doesn't promise that a window's back buffer still holds the
        // last frame after a present, so drawing only the changes could leave stale areas.
        mCanvas = std::make_unique<SdlCanvasRenderer>(mRenderer);
        // SDL may begin with text input on; stopping it here holds back text events until
        // SetTextInput(true).
        SDL_StopTextInput();
        return true;
    }

    // Runs from the destructor and from Open's failure paths, so each step copes with something
    // that was never made, and a second call does nothing. The order matters: the canvas holds
    // textures that die with the renderer, the renderer belongs to the window, and the cursor
    // needs the video subsystem still running.
    void Close() override {
        FreeCursor();
        mCanvas.reset();
        if (mRenderer)
            SDL_DestroyRenderer(mRenderer);
        if (mWindow)
            SDL_DestroyWindow(mWindow);
        mRenderer = nullptr;
        mWindow = nullptr;
        if (mVideo)
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        mVideo = false;
    }

    void PollEvents(const std::function<void(const PlatformEvent&)>& sink) override {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            Translate(e, sink);
    }

    // Blocks until Translate sees the window restored or a quit, the two events that clear
    // mHidden. Other events still reach the sink meanwhile, and the 100 ms timeout only bounds
    // each sleep. It is meant to follow a Pause, since Translate reports a minimized window
    // without setting the flag itself.
    void WaitWhileHidden(const std::function<void(const PlatformEvent&)>& sink) override {
        mHidden = true;
        while (mHidden) {
            SDL_Event e;
            if (SDL_WaitEventTimeout(&e, 100))
                Translate(e, sink);
        }
    }

    // A break leads to the sink call at the end, while a return drops the event. The sink runs
    // synchronously, once per event, except that Escape sends Back and then KeyDown.
    void Translate(const SDL_Event& e, const std::function<void(const PlatformEvent&)>& sink) {
        {
            PlatformEvent out;
            switch (e.type) {
            case SDL_QUIT:
                out.kind = PlatformEvent::Kind::Quit;
                mHidden = false;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    if (mHidden)
                        return;
                    out.kind = PlatformEvent::Kind::Pause;
                } else if (e.window.event == SDL_WINDOWEVENT_RESTORED) {
                    // Restored also comes when a maximized window returns to its normal size;
                    // without a wait in progress there is no Pause to match, so it is dropped.
                    if (!mHidden)
                        return;
                    mHidden = false;
                    out.kind = PlatformEvent::Kind::Resume;
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    out.kind = PlatformEvent::Kind::FocusGained;
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    out.kind = PlatformEvent::Kind::FocusLost;
                } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    // SDL sends SIZE_CHANGED for changes made through its API as well, such as
                    // going full screen, where RESIZED would not come.
                    out.kind = PlatformEvent::Kind::Resized;
                } else {
                    return;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // SDL can also report a touch as mouse events carrying SDL_TOUCH_MOUSEID. Those
                // are skipped because the finger cases handle the same touch, which would
                // otherwise press twice.
                if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID)
                    return;
                out.kind =
                    e.type == SDL_MOUSEBUTTONDOWN ? PlatformEvent::Kind::PointerDown : PlatformEvent::Kind::PointerUp;
                ToCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y), out);
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID)
                    return;
                out.kind = PlatformEvent::Kind::PointerMove;
                ToCanvas(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), out);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                int w = 0, h = 0;
                SDL_GetWindowSize(mWindow, &w, &h);
                out.kind = e.type == SDL_FINGERDOWN ? PlatformEvent::Kind::PointerDown
                           : e.type == SDL_FINGERUP ? PlatformEvent::Kind::PointerUp
                                                    : PlatformEvent::Kind::PointerMove;
                // Finger positions run from 0 to 1 across the window, so they are scaled to window
                // points first: 0.5 in a window 540 wide is 270.
                ToCanvas(e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h), out);
                break;
            }
            case SDL_KEYDOWN:
                // Holding the key down repeats KeyDown but sends a single Back. SDLK_AC_BACK has
                // no KeyCode, so it ends as Back alone.
                if (e.key.repeat == 0 && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)) {
                    out.kind = PlatformEvent::Kind::Back;
                    sink(out);
                }
                out.kind = PlatformEvent::Kind::KeyDown;
                out.repeat = e.key.repeat != 0;
                out.key = TranslateKey(e.key.keysym.sym);
                if (out.key == 0)
                    return;
                break;
            case SDL_KEYUP:
                out.kind = PlatformEvent::Kind::KeyUp;
                out.key = TranslateKey(e.key.keysym.sym);
                if (out.key == 0)
                    return;
                break;
            case SDL_TEXTINPUT:
                out.kind = PlatformEvent::Kind::TextInput;
                out.text = e.text.text;
                break;
            default: return;
            }
            sink(out);
        }
    }

    void Present(const DrawList& list) override {
        if (!mCanvas)
            return;
        // Kept for ToCanvas and ReportDpi, so pointer positions follow the canvas last shown.
        mCanvasWidth = list.canvasWidth;
        mCanvasHeight = list.canvasHeight;
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(mRenderer, &w, &h);
        Letterbox box = Letterbox::Fit(w, h, list.canvasWidth, list.canvasHeight);
        mCanvas->Draw(list, Viewport{box.x, box.y, box.width, box.height});
        SDL_RenderPresent(mRenderer);
        ReportDpi(box);
        // Every 600th frame, about ten seconds at 60 frames a second.
        if (++mFrames % 600 == 0)
            mCanvas->Trim();
    }

    // Reads the whole renderer output, letterbox bars included, as four bytes a pixel, rows packed
    // without padding. The image is already resized when the read fails, so its contents count
    // only if this returns true.
    bool ReadPixels(ImageData& out) override {
        if (!mRenderer)
            return false;
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(mRenderer, &w, &h);
        out.width = w;
        out.height = h;
        out.pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
        return SDL_RenderReadPixels(mRenderer, nullptr, SDL_PIXELFORMAT_ABGR8888, out.pixels.data(), w * 4) == 0;
    }

    void SetTextInput(bool on) override {
        if (on)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }

    // A null, empty or too short texture brings back the default cursor without a warning; one is
    // logged only when SDL fails to make the cursor.
    void SetCursor(const Texture2D* texture, int hotX, int hotY) override {
        if (!mVideo)
            return;
        SDL_Cursor* made = nullptr;
        if (texture && texture->Width() > 0 && texture->Height() > 0 &&
            texture->Pixels().size() >= std::size_t(texture->Width()) * std::size_t(texture->Height()) * 4) {
            // SDL copies the pixels into the cursor; the surface only borrows them meanwhile.
            SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
                const_cast<std::uint8_t*>(texture->Pixels().data()), texture->Width(), texture->Height(), 32,
                texture->Width() * 4, SDL_PIXELFORMAT_ABGR8888);
            if (surface) {
                made = SDL_CreateColorCursor(surface, hotX, hotY);
                SDL_FreeSurface(surface);
            }
            if (!made)
                Debug::LogWarning(std::string("Cursor not set, the default one stays: ") + SDL_GetError());
        }
        // The new cursor is shown before the old one is freed, so SDL isn't left showing a freed
        // one.
        SDL_SetCursor(made ? made : SDL_GetDefaultCursor());
        FreeCursor();
        mCursor = made;
    }

    void SetFullScreen(bool on) override {
        // The desktop flavour of full screen keeps the display's own mode and stretches the window
        // over it; 0 returns to a normal window.
        if (mWindow && SDL_SetWindowFullscreen(mWindow, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
            Debug::LogWarning(std::string("Full screen could not change: ") + SDL_GetError());
    }

private:
    void FreeCursor() {
        if (mCursor)
            SDL_FreeCursor(mCursor);
        mCursor = nullptr;
    }

    // The display's density in canvas units: a canvas unit is smaller than a pixel
    // when the window shows the canvas shrunk.
    void ReportDpi(const Letterbox& box) {
        float ddpi = 0;
        int display = SDL_GetWindowDisplayIndex(mWindow);
        // Zero stands for an unknown density; the width check also keeps the division below from
        // dividing by zero.
        if (display < 0 || SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0 || box.width <= 0) {
            Screen::SetDpi(0);
            return;
        }
        int pw = 0, ph = 0, ww = 0, wh = 0;
        SDL_GetRendererOutputSize(mRenderer, &pw, &ph);
        SDL_GetWindowSize(mWindow, &ww, &wh);
        // With 96 dots per inch, a 540-point window of 540 pixels and a 1080-unit canvas filling
        // its width, the result is 96 * 1 * 1080 / 540 = 192. At two pixels a point the box is
        // 1080 wide and 96 * 2 * 1080 / 1080 gives 192 again.
        float pixelsPerPoint = ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.0f;
        // ddpi counts points (window coordinates); the letterbox is in renderer pixels.
        Screen::SetDpi(ddpi * pixelsPerPoint * mCanvasWidth / static_cast<float>(box.width));
    }

    // Window points to canvas units; the renderer may have more pixels than points (high DPI).
    void ToCanvas(float wx, float wy, PlatformEvent& out) const {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(mWindow, &ww, &wh);
        // Fitted in points rather than pixels because the incoming position is in points;
        // Present's pixel box would be off by the density factor.
        Letterbox box = Letterbox::Fit(ww, wh, mCanvasWidth, mCanvasHeight);
        box.ToCanvas(wx, wy, mCanvasWidth, mCanvasHeight, out.x, out.y);
    }

    bool mVideo = false;
    // True only while WaitWhileHidden loops.
    bool mHidden = false;
    SDL_Window* mWindow = nullptr;
    SDL_Renderer* mRenderer = nullptr;
    SDL_Cursor* mCursor = nullptr; // ours, freed once another is shown
    std::unique_ptr<SdlCanvasRenderer> mCanvas;
    // The starting size serves pointer events that arrive before the first Present.
    float mCanvasWidth = 1080, mCanvasHeight = 1920;
    int mFrames = 0;
};

} // namespace

// The backend comes back unopened; no SDL call is made until Open.
std::unique_ptr<DisplayBackend> DisplayBackend::CreateWindow() { return std::make_unique<WindowDisplayBackend>(); }

} // namespace Engine
