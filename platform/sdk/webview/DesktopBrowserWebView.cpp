#include "sdk/webview/DesktopBrowserWebView.h"

#include "engine/io/Device.h"

namespace Web {

void DesktopBrowserWebView::Navigate(const std::string& url, bool reload) {
    // A reload would open a second browser tab for the same page.
    if (GetPresentation() == Presentation::FullScreen && !reload)
        Engine::Device::OpenURL(url);
    RecordingWebView::Navigate(url, reload);
}

} // namespace Web
