#pragma once
// An in-app web view showing one page. It loads only http(s) pages of its allowed hosts, opens
// no window or download of its own, and passes on messages only while such a page is shown.
// Headless runs record what it is asked; windowed runs have no embedded browser, so a
// full-screen page opens in the desktop's browser and an embedded one only records.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

    // The recording form headless, the desktop-browser form windowed.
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

    Presentation GetPresentation() const { return mPresentation; }
    const std::string& Url() const { return mUrl; }
    bool Visible() const { return mVisible; }
    bool DefaultBackground() const { return mDefaultBackground; }
    const std::vector<std::string>& Scripts() const { return mScripts; }

protected:
    virtual void Navigate(const std::string& url, bool reload) = 0;
    virtual void VisibilityChanged(bool visible) { (void)visible; }
    void PageLoaded(bool loaded);
    // A message from the page; dropped unless the page shown is allowed.
    void DeliverMessage(const std::string& message);

private:
    Presentation mPresentation;
    std::vector<std::string> mHosts;
    std::vector<std::string> mScripts;
    MessageHandler mOnMessage;
    LoadHandler mOnLoad;
    std::string mUrl;
    bool mVisible = true;
    bool mDefaultBackground = true;
};

} // namespace Web
