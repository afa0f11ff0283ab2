/*
 * Picks the form of web view that suits the run and holds the state the forms share. Load,
 * SetVisible and SetImage store the new value before calling the form's virtual hook, so the hook
 * can already read it through the getters. Addresses are checked on loading, and again when a
 * message arrives.
 */
#include "sdk/webview/WebView.h"

#include "engine/core/Log.h"
#include "engine/io/Device.h"
#include "engine/ui/Image.h"
#include "sdk/webview/DesktopBrowserWebView.h"
#include "sdk/webview/RecordingWebView.h"
#include "sdk/webview/WebKitGtkWebView.h"
#include "sdk/webview/WebPolicy.h"

namespace Web {

std::unique_ptr<WebView> WebView::Create(Presentation presentation) {
    // Asked first, so a headless run never reaches Available, which may open GTK.
    if (Engine::Device::IsHeadless())
        return std::make_unique<RecordingWebView>(presentation);
    if (WebKitGtkWebView::Available())
        return std::make_unique<WebKitGtkWebView>(presentation);
    return std::make_unique<DesktopBrowserWebView>(presentation);
}

bool WebView::IsAllowed(std::string_view url, const std::vector<std::string>& hosts) {
    return WebPolicy::IsAllowedPage(url, hosts);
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

void WebView::SetImage(Engine::Ref<Engine::Image> image) {
    mImage = std::move(image);
    ImageChanged();
}

void WebView::PageLoaded(bool loaded) {
    if (mOnLoad)
        mOnLoad(loaded);
}

void WebView::DeliverMessage(const std::string& message) { DeliverMessage(message, mUrl); }

void WebView::DeliverMessage(const std::string& message, std::string_view pageUrl) {
    // Both the address asked for and the page the message came from must pass, so a redirect to a
    // host not on the list silences the page.
    if (mUrl.empty() || !WebPolicy::AcceptsMessageFrom(mUrl, mHosts) ||
        !WebPolicy::AcceptsMessageFrom(pageUrl, mHosts) || !mOnMessage)
        return;
    // The handler may destroy this view.
    auto handler = mOnMessage;
    handler(message);
}

} // namespace Web
