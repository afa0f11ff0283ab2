/*
 * Holds the JavaScript for stream pages and creates the web views that carry it. The scripts find
 * elements by class prefix, restyle them, and report to the app with text messages such as
 * "goto-back:", which LiveStreamDialog handles for the full-screen page. CreateStreamPage picks
 * the set for the tile or the dialog and returns a page that is not loaded yet. Each script string
 * is built on first use and kept.
 */
#include "liveops/community/WebViewPageLoadScripts.h"

#include "liveops/settings/LiveOpsSettings.h"

namespace Talvorin {
namespace {

// The page's messages leave through the web view's one script-message channel.
constexpr const char* kPost = R"JS(
var mireloPost = function (text) {
  if (window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.mirelo) {
    window.webkit.messageHandlers.mirelo.postMessage(text);
  } else if (window.mirelo && window.mirelo.call) {
    window.mirelo.call(text);
  }
};
var mireloEachByClassPrefix = function (prefix, fn) {
  document.querySelectorAll('[class^="' + prefix + '"], [class*=" ' + prefix + '"]').forEach(fn);
};
var mireloFirstByClassPrefix = function (prefix) {
  return document.querySelector('[class^="' + prefix + '"], [class*=" ' + prefix + '"]');
};
// The observer rests while the page is reshaped, so its own changes wake it no more.
var mireloWatch = function (onChange, options) {
  var observer = new MutationObserver(function () {
    observer.disconnect();
    onChange();
    observer.observe(document.body, options);
  });
  onChange();
  observer.observe(document.body, options);
};
var mireloOverrideLinks = function () {
  document.querySelectorAll('a[href]:not([overridden])').forEach(function (link) {
    link.setAttribute('overridden', '');
    link.addEventListener('click', function (event) {
      event.preventDefault();
      event.stopPropagation();
      mireloPost('link:' + link.getAttribute('href'));
    }, true);
  });
};
)JS";

// Puts the helpers in front of a script, so each one works without relying on another having run.
// A prefix matches at the start of the class attribute or after a space: "jss7" finds "jss71" and
// "box jss72", but not "xjss7". A link is marked once handled, so later passes add no second
// listener; it posts its href as written, so "/app" becomes "link:/app".
std::string WithPost(const char* body) { return std::string(kPost) + body; }

} // namespace

// Runs once at load and again after each observed change, because the page may build or restyle
// its elements later. The close button replaces the first icon in the live wrapper: while there is
// no icon the step is skipped and tried again at the next change, and the button's id keeps a
// second one from being added.
const std::string& WebViewPageLoadScripts::GetOnDOMChangeFullScreenJSScript() {
    // Attributes are watched too, so styles the page sets again are overridden again; the watcher
    // is disconnected while this script writes its own.
    static const std::string script = WithPost(R"JS(
(function () {
  var addBackButton = function () {
    if (document.getElementById('backToMainMenu')) return;
    var wrapper = document.querySelector('[class*="LiveNow_wrapper_"]');
    var icon = wrapper && wrapper.querySelector('img, svg');
    if (!icon) return;
    var button = document.createElement('button');
    button.id = 'backToMainMenu';
    button.style.cssText = 'background:transparent;border:0;padding:0;width:1.3rem;height:1.3rem;cursor:pointer;';
    button.innerHTML = '<svg viewBox="0 0 12 12" width="100%" height="100%">' +
      '<line x1="1" y1="1" x2="11" y2="11" stroke="white" stroke-width="2"/>' +
      '<line x1="11" y1="1" x2="1" y2="11" stroke="white" stroke-width="2"/></svg>';
    button.addEventListener('click', function (event) {
      event.preventDefault();
      event.stopPropagation();
      mireloPost('goto-back:');
    });
    icon.replaceWith(button);
  };
  var onChange = function () {
    mireloOverrideLinks();
    addBackButton();
    mireloEachByClassPrefix('jss7', function (e) {
      e.style.borderColor = '#000';
      e.style.boxShadow = '0 0 15px 15px #000';
      e.style.borderWidth = '0';
    });
    mireloEachByClassPrefix('PageLayout_streamContainer_', function (e) { e.style.background = '#000'; });
    mireloEachByClassPrefix('StreamInfoSectionV2', function (e) { e.style.display = 'none'; });
  };
  mireloWatch(onChange, {childList: true, subtree: true, characterData: true, attributes: true});
})();
)JS");
    return script;
}

// The dialog needs nothing beyond the scroll lock, so it shares the tile's script.
const std::string& WebViewPageLoadScripts::GetDisableElementsFullScreenJsScript() {
    return GetDisableScrollingJsScript();
}

// Closes the dialog when the page is no longer a stream page, that is, when the header or the
// stream container is missing. The first check comes 5 + 4 = 9 s after the script starts, which
// gives a slow page time to build, and then one follows every 4 s. Repeated posts do no harm, as
// the dialog drops its message handler when it starts to close.
const std::string& WebViewPageLoadScripts::GetGoBackFullScreenJsScript() {
    static const std::string script = WithPost(R"JS(
(function () {
  setTimeout(function () {
    setInterval(function () {
      if (!mireloFirstByClassPrefix('StreamHeader_container_') ||
          !mireloFirstByClassPrefix('PageLayout_streamContainer_')) {
        mireloPost('goto-back:');
      }
    }, 4000);
  }, 5000);
})();
)JS");
    return script;
}

// Lays a transparent sheet over the whole viewport, with the highest 32-bit z-index, so a tap
// anywhere on the tile asks for the full-screen stream instead of reaching the page.
const std::string& WebViewPageLoadScripts::GetTileOverlayJsScript() {
    static const std::string script = WithPost(R"JS(
(function () {
  document.body.style.background = 'transparent';
  var overlay = document.createElement('div');
  overlay.style.cssText = 'position:fixed;top:0;left:0;width:100vw;height:100vh;z-index:2147483647;';
  overlay.addEventListener('click', function (event) {
    event.stopPropagation();
    event.preventDefault();
    mireloPost('goto-fullscreen-stream:');
  }, true);
  document.body.appendChild(overlay);
})();
)JS");
    return script;
}

// Reports the streamer after each observed change. A countdown or preparing element with a
// subtitle gives "scheduled-username:" and the subtitle's text; otherwise a main title gives
// "active-username:"; with neither it posts "none-username:". A countdown without a subtitle
// therefore falls through to the main title. The same message can arrive many times, so the
// receiver has to accept repeats.
const std::string& WebViewPageLoadScripts::GetTileOnDOMChangeJsScript() {
    // Text changes are watched but attributes are not, so a change of class alone posts nothing.
    static const std::string script = WithPost(R"JS(
(function () {
  var postStreamer = function () {
    var countdown = mireloFirstByClassPrefix('StreamPageCountdown_');
    var preparing = mireloFirstByClassPrefix('StreamPagePreparing_');
    var subtitle = mireloFirstByClassPrefix('StreamStatus_subTitle_');
    var mainTitle = mireloFirstByClassPrefix('StreamStatus_mainTitle_');
    if ((countdown || preparing) && subtitle) {
      mireloPost('scheduled-username:' + subtitle.textContent);
    } else if (mainTitle) {
      mireloPost('active-username:' + mainTitle.textContent);
    } else {
      mireloPost('none-username:');
    }
  };
  var onChange = function () {
    mireloEachByClassPrefix('jss7', function (e) { e.style.borderColor = '#EEC077'; });
    mireloOverrideLinks();
    postStreamer();
    ['StreamInfoSectionV2', 'StreamHeader_logoContainer_', 'DownloadAppSection_container_'].forEach(
      function (prefix) { mireloEachByClassPrefix(prefix, function (e) { e.style.display = 'none'; }); });
  };
  mireloWatch(onChange, {childList: true, subtree: true, characterData: true});
})();
)JS");
    return script;
}

// Posts no messages and so goes without the helpers. Cancelling pointerdown does not cancel the
// click that follows, so the tile's sheet and the dialog's close button still respond.
const std::string& WebViewPageLoadScripts::GetDisableScrollingJsScript() {
    static const std::string script = R"JS(
(function () {
  var style = document.createElement('style');
  style.textContent = '::-webkit-scrollbar{display:none;} *{scrollbar-width:none;}';
  document.head.appendChild(style);
  document.body.style.overflow = 'hidden';
  document.body.style.touchAction = 'none';
  var cancel = function (event) { event.preventDefault(); };
  document.body.addEventListener('dragstart', cancel);
  document.body.addEventListener('pointerdown', cancel);
  document.addEventListener('gesturestart', cancel);
})();
)JS";
    return script;
}

std::shared_ptr<Web::WebView> WebViewPageLoadScripts::CreateStreamPage(Web::Presentation presentation) {
    std::shared_ptr<Web::WebView> page = Web::WebView::Create(presentation);
    // Hosts and scripts are set before the caller loads an address, so they already apply to the
    // first page.
    page->SetAllowedHosts(LiveOpsSettings::Current().webViewHosts);
    page->SetDefaultBackground(false);
    if (presentation == Web::Presentation::Embedded) {
        page->AddPageLoadScript(GetTileOverlayJsScript());
        page->AddPageLoadScript(GetTileOnDOMChangeJsScript());
        page->AddPageLoadScript(GetDisableScrollingJsScript());
    } else {
        page->AddPageLoadScript(GetOnDOMChangeFullScreenJSScript());
        page->AddPageLoadScript(GetDisableElementsFullScreenJsScript());
        page->AddPageLoadScript(GetGoBackFullScreenJsScript());
    }
    return page;
}

} // namespace Talvorin
