#pragma once
// The windowed web view without WebKitGTK: a full-screen page opens in the desktop's browser,
// where the game's scripts do not run; an embedded page only records, so its tile keeps its
// recorded state.

#include "sdk/webview/RecordingWebView.h"

namespace Web {

class DesktopBrowserWebView : public RecordingWebView {
public:
    using RecordingWebView::RecordingWebView;

protected:
    void Navigate(const std::string& url, bool reload) override;
};

} // namespace Web
