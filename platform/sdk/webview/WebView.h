#pragma once
// An in-app web view showing one page. It loads only http(s) pages of its allowed hosts, opens
// no window or download of its own, and passes on messages only while such a page is shown.
// Headless runs record what it is asked; windowed runs draw the page into its image through
// WebKitGTK, or, built or run without it, open a full-screen page in the desktop's browser.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"

namespace Engine {
class Image;
}

namespace Web {

enum class Presentation { Embedded, FullScreen };

class WebView {
public:
    using MessageHandler = std::function<void(const std::string& message)>;
    using LoadHandler = std::function<void(bool loaded)>;

    explicit WebView(Presentation presentation) : mPresentation(presentation) {}
    virtual ~WebView() = default;
    WebView(const WebView&) = delete;
    WebView& operator=(const WebView&) = delete;

    // The recording form headless; windowed the WebKitGTK form, or the desktop-browser form
    // when WebKitGTK is not built in or cannot open the display.
    static std::unique_ptr<WebView> Create(Presentation presentation);
    static bool IsAllowed(std::string_view url, const std::vector<std::string>& hosts);

    void SetAllowedHosts(std::vector<std::string> hosts) { mHosts = std::move(hosts); }
    void SetDefaultBackground(bool on) { mDefaultBackground = on; }
    // Run on every page load, in the order added.
    void AddPageLoadScript(std::string script) { mScripts.push_back(std::move(script)); }
    void SetMessageHandler(MessageHandler handler) { mOnMessage = std::move(handler); }
    // Called when a load ends, with whether the page came.
    void SetLoadHandler(LoadHandler handler) { mOnLoad = std::move(handler); }
    // False (logged, nothing loaded) for a page that is not allowed.
    bool Load(const std::string& url);
    void Reload();
    void SetVisible(bool visible);
    // The image the page is drawn into; taps on it go to the page while it is shown.
    void SetImage(Engine::Ref<Engine::Image> image);

    Presentation GetPresentation() const { return mPresentation; }
    const std::string& Url() const { return mUrl; }
    bool Visible() const { return mVisible; }
    bool DefaultBackground() const { return mDefaultBackground; }
    const std::vector<std::string>& Scripts() const { return mScripts; }
    const std::vector<std::string>& AllowedHosts() const { return mHosts; }
    const Engine::Ref<Engine::Image>& TargetImage() const { return mImage; }

protected:
    virtual void Navigate(const std::string& url, bool reload) = 0;
    virtual void VisibilityChanged(bool visible) { (void)visible; }
    virtual void ImageChanged() {}
    void PageLoaded(bool loaded);
    // A message from the page; dropped unless the page shown is allowed.
    void DeliverMessage(const std::string& message);
    // As above, from the page the browser actually shows (after redirects).
    void DeliverMessage(const std::string& message, std::string_view pageUrl);

private:
    Presentation mPresentation;
    std::vector<std::string> mHosts;
    std::vector<std::string> mScripts;
    MessageHandler mOnMessage;
    LoadHandler mOnLoad;
    Engine::Ref<Engine::Image> mImage;
    std::string mUrl;
    bool mVisible = true;
    bool mDefaultBackground = true;
};

} // namespace Web
