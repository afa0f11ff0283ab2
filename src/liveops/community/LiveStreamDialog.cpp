/*
 * Shows a stream page full screen and takes it down again, both behind a fade. Create makes the
 * object, Execute blocks input, starts the fade-in and loads the page, and the back button or a
 * page message leads to Shutdown, which ends by destroying the object. Opening and closing share
 * one input token, so each drops the block it finds before taking its own. Once mClosing is set
 * the dialog cannot be reopened.
 */
#include "liveops/community/LiveStreamDialog.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "foundation/Logger.h"
#include "liveops/community/CommunityButton.h"
#include "liveops/community/PageImageFade.h"
#include "liveops/community/WebViewPageLoadScripts.h"
#include "liveops/settings/LiveOpsSettings.h"
#include "liveops/streaming/LiveStreamPageMessages.h"
#include "sdk/webview/WebView.h"
#include "ui/FadeTransition.h"
#include "ui/MenuMusic.h"
#include "ui/UIHost.h"

namespace Talvorin {

namespace {

// The loading icon covers this wait: the page image is fully visible 2.0 + 0.5 = 2.5 s after the
// fade-in ends, and only then does the icon go.
constexpr float kImageFadeDelaySeconds = 2.0f;

} // namespace

LiveStreamDialog* LiveStreamDialog::Create() {
    auto* object = Engine::Templates::Instantiate(kTemplatePath, UIHost::Get()->DialogParent());
    if (!object)
        return nullptr;
    object->SetAsLastSibling();
    return object->GetComponent<LiveStreamDialog>();
}

void LiveStreamDialog::Awake() {
    if (backButton)
        backButton->onClick.AddListener([this] { Back(); });
}

void LiveStreamDialog::ShowWebViewImageImmediate(bool on) { PageImageFade::ShowImmediate(webViewImage, on); }

void LiveStreamDialog::ShowWebViewImage(bool on, std::function<void()> completion) {
    PageImageFade::Show(webViewImage, on, kImageFadeDelaySeconds, std::move(completion));
}

void LiveStreamDialog::FadeThen(Step atBlack, Step atEnd) {
    // The steps find the dialog again: it may be gone when the fade reaches them.
    Engine::Ref<LiveStreamDialog> self(this);
    const auto guarded = [self](Step step) {
        return [self, step = std::move(step)] {
            if (self)
                step(*self);
        };
    };
    // Without a fade both steps run before FadeThen returns, the second only if the dialog
    // outlived the first.
    if (!fade) {
        guarded(std::move(atBlack))();
        guarded(std::move(atEnd))();
        return;
    }
    fade->DoFadeSequence(fadeDuration, guarded(std::move(atBlack)), guarded(std::move(atEnd)));
}

// A negative token means no block is held, so calling this twice releases only once.
void LiveStreamDialog::ReleaseInput() {
    if (mInputToken < 0)
        return;
    UIHost::Get()->RequestUnblockInput(mInputToken);
    mInputToken = -1;
}

void LiveStreamDialog::Execute(const std::string& url, const std::string& title, bool skipFadeIn,
                               std::function<void()> onClose) {
    (void)title; // the page shows its own title
    if (content)
        content->SetActive(false);
    ShowWebViewImageImmediate(false);
    // Taking a new token over a held one would lose it and leave input blocked for good.
    ReleaseInput();
    mInputToken = UIHost::Get()->RequestBlockInput();
    if (skipFadeIn) {
        if (content)
            content->SetActive(true);
        if (loadingIcon)
            loadingIcon->SetActive(false);
        ShowWebViewImageImmediate(true);
        ReleaseInput();
    } else {
        FadeThen(
            [](LiveStreamDialog& dialog) {
                if (dialog.loadingIcon)
                    dialog.loadingIcon->SetActive(true);
                if (dialog.content)
                    dialog.content->SetActive(true);
            },
            [](LiveStreamDialog& dialog) {
                // Closed during the fade-in: the close holds the input block now.
                if (dialog.mClosing)
                    return;
                dialog.ShowWebViewImage(true, [self = Engine::Ref<LiveStreamDialog>(&dialog)] {
                    if (self && self->loadingIcon)
                        self->loadingIcon->SetActive(false);
                });
                // Input returns while the page image still waits out its delay, so the back button
                // works during loading.
                dialog.ReleaseInput();
            });
    }
    // A repeated Execute shows the dialog again but keeps the first page and the first close
    // callback.
    if (mbInit)
        return;
    Initialize();
    MenuMusic::Stop();
    mbInit = true;
    mOnClose = std::move(onClose);
    LoadPage(url);
}

void LiveStreamDialog::LoadPage(const std::string& url) {
    // Url() stays empty unless the address is allowed and the web view accepts it.
    mUrl.clear();
    if (!LiveStreamPageMessages::IsAllowedPage(url)) {
        Logger::LogError("LiveStreamDialog: not loading '" + url + "' (allowed http(s) hosts only)");
        return;
    }
    mWebView = WebViewPageLoadScripts::CreateStreamPage(Web::Presentation::FullScreen);
    mWebView->SetImage(webViewImage);
    mWebView->SetMessageHandler([self = Engine::Ref<LiveStreamDialog>(this)](const std::string& message) {
        if (self)
            self->OnPageMessage(message);
    });
    if (mWebView->Load(url))
        mUrl = url;
}

void LiveStreamDialog::OnPageMessage(std::string_view text) {
    using Kind = LiveStreamPageMessages::Kind;
    const auto message = LiveStreamPageMessages::Parse(text);
    switch (message.kind) {
    case Kind::Link:
        // Every link on the page leads to the app, never to its own address.
        Shutdown();
        // Touches no member of the dialog, since without a fade Shutdown has already run its last
        // step here.
        CommunityButton::OpenAddress(LiveOpsSettings::Current().DownloadVareshApp);
        break;
    case Kind::Log: Logger::Log("webView log: " + LiveStreamPageMessages::LogText(message.argument)); break;
    case Kind::GotoBack: Back(); break;
    default: break;
    }
}

void LiveStreamDialog::Back() {
    UIHost::PlayButtonClick();
    Shutdown();
}

// Only the first call does anything; mClosing is never cleared, so a second tap on back cannot
// start another fade or run the callback again.
void LiveStreamDialog::Shutdown() {
    if (mClosing)
        return;
    mClosing = true;
    MenuMusic::PlayMainMenuTheme();
    // Drops the block of a fade-in that has not ended; the one taken next lasts until the closing
    // fade's last step.
    ReleaseInput();
    mInputToken = UIHost::Get()->RequestBlockInput();
    // The page stops taking part at once: a message posted during the fade finds no dialog.
    if (mWebView)
        mWebView->SetMessageHandler({});
    FadeThen(
        [](LiveStreamDialog& dialog) {
            dialog.ShowWebViewImageImmediate(false);
            // The page is released before the callback, so onClose already finds Page() empty.
            dialog.mWebView.reset();
            Engine::Ref<LiveStreamDialog> self(&dialog);
            // Moved out of the dialog so that it runs once and survives the dialog; the callback
            // may destroy the dialog, hence the check of self after it.
            if (auto onClose = std::move(dialog.mOnClose))
                onClose();
            if (self && self->content)
                self->content->SetActive(false);
        },
        [](LiveStreamDialog& dialog) {
            dialog.ReleaseInput();
            // The qualified call reaches the base class; a plain one would return at once because
            // mClosing is set.
            dialog.UIBase::Shutdown();
            dialog.mbInit = false;
            Engine::Object::Destroy(&dialog.gameObject());
        });
}

void LiveStreamDialog::VisitReferences(Engine::ReferenceVisitor& visitor) {
    visitor.Visit(content, webViewImage, loadingIcon, backButton, fade);
}

} // namespace Talvorin
