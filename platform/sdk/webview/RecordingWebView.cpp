/*
 * Answers each navigation by storing and logging its address, then calling PageLoaded(true) before
 * Navigate returns, reloads included.
 */
#include "sdk/webview/RecordingWebView.h"

#include "engine/core/Log.h"

namespace Web {

void RecordingWebView::Navigate(const std::string& url, bool reload) {
    mLoads.push_back(url);
    Engine::Debug::Log(std::string(reload ? "WebView: reload " : "WebView: load ") + url + " (" +
                       std::to_string(Scripts().size()) + " scripts)");
    PageLoaded(true);
}

} // namespace Web
