#pragma once
// The headless web view: no page is fetched; every load ends at once and is recorded with its
// scripts, and tests post the page's messages through PostMessage.

#include <string>
#include <vector>

#include "sdk/webview/WebView.h"

namespace Web {

class RecordingWebView : public WebView {
public:
    using WebView::WebView;

    // Each load and reload, in order.
    const std::vector<std::string>& Loads() const { return mLoads; }
    // Each change of visibility, in order.
    const std::vector<bool>& VisibilityChanges() const { return mVisibility; }
    // Stands for the page's own script posting a message.
    void PostMessage(const std::string& message) { DeliverMessage(message); }

protected:
    void Navigate(const std::string& url, bool reload) override;
    void VisibilityChanged(bool visible) override { mVisibility.push_back(visible); }

private:
    std::vector<std::string> mLoads;
    std::vector<bool> mVisibility;
};

} // namespace Web
