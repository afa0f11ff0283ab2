#include "sdk/webview/WebView.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/io/Device.h"
#include "runtime/Uri.h"
#include "sdk/webview/DesktopBrowserWebView.h"
#include "sdk/webview/RecordingWebView.h"

namespace Web {

std::unique_ptr<WebView> WebView::Create(Presentation presentation) {
    if (Engine::Device::IsHeadless())
        return std::make_unique<RecordingWebView>(presentation);
    return std::make_unique<DesktopBrowserWebView>(presentation);
}

bool WebView::IsAllowed(std::string_view url, const std::vector<std::string>& hosts) {
    Runtime::Uri uri;
    if (!Runtime::Uri::TryCreateAbsolute(url, uri) || (uri.Scheme() != "https" && uri.Scheme() != "http"))
        return false;
    return std::any_of(hosts.begin(), hosts.end(), [&](const std::string& host) {
        return std::equal(host.begin(), host.end(), uri.Host().begin(), uri.Host().end(),
                          [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    });
}

bool WebView::Load(const std::string& url) {
    if (!IsAllowed(url, mHosts)) {
        Engine::Debug::LogError("WebView: not loading '" + url + "' (http(s) pages of the allowed hosts only)");
        return false;
    }
    mUrl = url;
    Navigate(mUrl, false);
    return true;
}

void WebView::Reload() {
    if (!mUrl.empty())
        Navigate(mUrl, true);
}

void WebView::SetVisible(bool visible) {
    if (visible == mVisible)
        return;
    mVisible = visible;
    VisibilityChanged(visible);
}

void WebView::PageLoaded(bool loaded) {
    if (mOnLoad)
        mOnLoad(loaded);
}

void WebView::DeliverMessage(const std::string& message) {
    if (mUrl.empty() || !IsAllowed(mUrl, mHosts) || !mOnMessage)
        return;
    // The handler may destroy this view.
    auto handler = mOnMessage;
    handler(message);
}

} // namespace Web
