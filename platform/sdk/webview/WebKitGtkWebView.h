#pragma once
// The windowed web view: a WebKitGTK page in an offscreen GTK window sized to its image's
// rect. The game's frame loop pumps GLib without blocking; the page's snapshots are copied into
// the image when they change, presses on the image are sent to the page, and the page's
// messages, loads and failures reach the handlers from the frame loop, never from inside GTK.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "sdk/webview/WebView.h"

namespace Engine {
class Sprite;
class Texture2D;
} // namespace Engine

namespace Web {

class WebViewTapForwarder;

class WebKitGtkWebView : public WebView {
public:
    explicit WebKitGtkWebView(Presentation presentation);
    ~WebKitGtkWebView() override;

    // Whether this build has WebKitGTK and GTK could open the display; GTK is opened on the
    // first call in a windowed run only. A failure is logged once.
    static bool Available();

protected:
    void Navigate(const std::string& url, bool reload) override;
    void VisibilityChanged(bool visible) override;
    void ImageChanged() override;

private:
    struct Gtk;
    struct Event {
        enum class Kind { Loaded, Failed, Message } kind;
        std::string text;
        std::string page;
    };
    friend struct GtkSignals;

    void Tick();
    void Resize();
    void RequestSnapshot();
    void TakeSnapshot(const std::uint8_t* argb, int width, int height, int stride);
    void AttachImage();
    void RestoreImage();
    void SendPointer(int kind, float x, float y);

    std::unique_ptr<Gtk> mGtk;
    std::shared_ptr<int> mAlive = std::make_shared<int>(0);
    int mHook = 0;
    std::vector<Event> mPending;
    std::vector<std::uint8_t> mScratch;
    std::shared_ptr<Engine::Texture2D> mTexture;
    std::shared_ptr<Engine::Sprite> mSprite;
    // What the image showed before the page took it over.
    std::shared_ptr<Engine::Sprite> mSavedSprite;
    int mSavedType = 0;
    float mSavedRgb[3] = {1, 1, 1};
    Engine::Ref<Engine::Image> mShownOn;
    Engine::Ref<WebViewTapForwarder> mForwarder;
    bool mFailed = false;
    bool mDirty = true;
    bool mSnapshotInFlight = false;
    bool mHasFrame = false;
    bool mPressed = false;
    double mNextSnapshot = 0;
};

} // namespace Web
