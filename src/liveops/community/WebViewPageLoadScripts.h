#pragma once
// The scripts injected into every stream page. They reshape the page by the element classes
// it is built from and post the "prefix:argument" messages the tile and the dialog answer.

#include <memory>
#include <string>

#include "sdk/webview/WebView.h"

namespace Talvorin {

class WebViewPageLoadScripts {
public:
    static constexpr bool isIPhone = false;

    // Full-screen dialog, in load order.
    static const std::string& GetOnDOMChangeFullScreenJSScript();
    static const std::string& GetDisableElementsFullScreenJsScript();
    static const std::string& GetGoBackFullScreenJsScript();

    // Tile, in load order.
    static const std::string& GetTileOverlayJsScript();
    static const std::string& GetTileOnDOMChangeJsScript();
    static const std::string& GetDisableScrollingJsScript();

    // A web view for a stream page: the allowed hosts, no default background, and the tile's
    // (embedded) or the dialog's (full-screen) scripts in order.
    static std::shared_ptr<Web::WebView> CreateStreamPage(Web::Presentation presentation);
};

} // namespace Talvorin
