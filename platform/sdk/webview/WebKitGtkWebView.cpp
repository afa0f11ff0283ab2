/*
 * Shows a web page on a game image by rendering it in an offscreen GTK window and copying
 * snapshots into a texture. Each frame Tick runs the GTK main loop, hands queued load and message
 * events to the WebView base, follows the image's size and asks for the next snapshot;
 * SnapshotReady later passes the pixels on for conversion and display. Taps go the other way, from
 * the image's forwarder through SendPointer into the page. Callbacks that may outlive the view
 * test a weak pointer to mAlive first. Without MIRELO_HAVE_WEBKIT the methods are empty and
 * Available returns false.
 */
#include "sdk/webview/WebKitGtkWebView.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/io/Device.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture2D.h"
#include "sdk/webview/WebPolicy.h"
#include "sdk/webview/WebViewTapForwarder.h"

#if MIRELO_HAVE_WEBKIT
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>
#endif

namespace Web {

#if MIRELO_HAVE_WEBKIT

namespace {

// The page scripts post through window.webkit.messageHandlers.mirelo.
constexpr const char* kMessageChannel = "mirelo";
// Enough for a busy page's IPC in one frame without letting GLib hold the frame.
constexpr int kMaxIterationsPerFrame = 64;
// A moving page (a stream) is copied at most this often; a still one only when it changes.
constexpr double kSnapshotInterval = 1.0 / 15.0;
constexpr double kStillPageRecheck = 0.5;
constexpr int kMinSide = 16;
// Pages are laid out as on a phone: the screen's width is this many CSS pixels.
constexpr double kCssScreenWidth = 412.0;
constexpr int kMaxSide = 4096;

WebKitWebContext* Context() {
    static WebKitWebContext* context = nullptr;
    if (!context) {
        // Nothing of the page (cookies, cache, storage) is written to the player's disk.
        context = webkit_web_context_new_ephemeral();
        g_signal_connect(context, "download-started", G_CALLBACK(+[](WebKitWebContext*, WebKitDownload* download) {
                             Engine::Debug::LogError("WebView: refused a download");
                             webkit_download_cancel(download);
                         }),
                         nullptr);
    }
    return context;
}

// Each view's Tick calls this, but only the first call in a frame runs the loop. FALSE means not
// to wait, and an iteration that dispatched nothing ends the loop early.
void Pump() {
    static int pumpedFrame = -1;
    if (pumpedFrame == Engine::Time::FrameCount())
        return;
    pumpedFrame = Engine::Time::FrameCount();
    for (int i = 0; i < kMaxIterationsPerFrame && g_main_context_iteration(nullptr, FALSE); ++i) {}
}

} // namespace

// content and cancellable are references this object owns; view belongs to window, which destroys
// it.
struct WebKitGtkWebView::Gtk {
    GtkWidget* window = nullptr;
    WebKitWebView* view = nullptr;
    WebKitUserContentManager* content = nullptr;
    GCancellable* cancellable = nullptr;
    int width = 0;
    int height = 0;
};

// GTK's callbacks only queue what the game must hear; the frame loop delivers it.
struct GtkSignals {
    // Handed to WebKit as a raw pointer with each request and deleted by SnapshotReady. owner may
    // be used only while alive has not expired.
    struct Snapshot {
        std::weak_ptr<int> alive;
        WebKitGtkWebView* owner;
    };

    static void LoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
        auto* self = static_cast<WebKitGtkWebView*>(data);
        self->mDirty = true;
        if (event == WEBKIT_LOAD_STARTED) {
            // WebKit reports a finished load after a failed one too, so LoadFailed's mark is kept
            // until the next start; without it the game would hear Loaded after Failed.
            self->mFailed = false;
            self->mHasFrame = false;
            const char* uri = webkit_web_view_get_uri(view);
            Engine::Debug::Log(std::string("WebView: loading ") + (uri ? uri : ""));
        } else if (event == WEBKIT_LOAD_FINISHED && !self->mFailed) {
            self->mPending.push_back({WebKitGtkWebView::Event::Kind::Loaded, {}, {}});
        }
    }

    static gboolean LoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error, gpointer data) {
        auto* self = static_cast<WebKitGtkWebView*>(data);
        // A load replaced by the next one is no failure of the page.
        if (g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED))
            return TRUE;
        Engine::Debug::LogError(std::string("WebView: '") + (uri ? uri : "") +
                                "' did not load: " + (error ? error->message : "unknown error"));
        self->mFailed = true;
        self->mPending.push_back({WebKitGtkWebView::Event::Kind::Failed, {}, {}});
        return TRUE; // no error page of WebKit's own
    }

    // Returning TRUE tells WebKit that the decision was made here; FALSE leaves it to WebKit's own
    // handling. Navigations are put to WebPolicy with the view's allowed hosts, and a missing
    // address is put to it as an empty string.
    static gboolean DecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                 gpointer data) {
        auto* self = static_cast<WebKitGtkWebView*>(data);
        switch (type) {
        case WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION: {
            auto* action =
                webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
            const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
            const std::string url = uri ? uri : "";
            if (WebPolicy::Permits(WebPolicy::Request::Navigation, url, self->AllowedHosts())) {
                webkit_policy_decision_use(decision);
            } else {
                Engine::Debug::LogError("WebView: refused to go to '" + url + "'");
                webkit_policy_decision_ignore(decision);
            }
            return TRUE;
        }
        case WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION:
            Engine::Debug::LogError("WebView: refused a new window");
            webkit_policy_decision_ignore(decision);
            return TRUE;
        case WEBKIT_POLICY_DECISION_TYPE_RESPONSE: {
            auto* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
            if (webkit_response_policy_decision_is_mime_type_supported(response))
                return FALSE;
            // What WebKit cannot show it would download.
            Engine::Debug::LogError("WebView: refused a download");
            webkit_policy_decision_ignore(decision);
            return TRUE;
        }
        default: return FALSE;
        }
    }

    static void Message(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer data) {
        auto* self = static_cast<WebKitGtkWebView*>(data);
        JSCValue* value = webkit_javascript_result_get_js_value(result);
        if (!value || !jsc_value_is_string(value))
            return;
        gchar* text = jsc_value_to_string(value);
        // The address is taken now, not at delivery in Tick, since the page may have moved on by
        // then.
        const char* page = webkit_web_view_get_uri(self->mGtk->view);
        self->mPending.push_back({WebKitGtkWebView::Event::Kind::Message, text ? text : "", page ? page : ""});
        g_free(text);
    }

    static gboolean Damaged(GtkWidget*, GdkEvent*, gpointer data) {
        static_cast<WebKitGtkWebView*>(data)->mDirty = true;
        return FALSE;
    }

    // Runs from the main loop for each request, cancelled ones included. The finish call comes
    // before the liveness test because it hands over the surface or error that must be released
    // either way.
    static void SnapshotReady(GObject* source, GAsyncResult* result, gpointer data) {
        std::unique_ptr<Snapshot> request(static_cast<Snapshot*>(data));
        GError* error = nullptr;
        cairo_surface_t* surface = webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(source), result, &error);
        if (request->alive.expired()) {
            // The view is gone: only what the call handed back is released.
        } else if (!surface) {
            request->owner->mSnapshotInFlight = false;
            Engine::Debug::LogWarning(std::string("WebView: no snapshot: ") + (error ? error->message : "unknown"));
        } else {
            request->owner->mSnapshotInFlight = false;
            // TakeSnapshot reads four-byte ARGB pixels straight from memory, so other surfaces are
            // skipped, and the flush completes any drawing still pending.
            if (cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_IMAGE &&
                cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32) {
                cairo_surface_flush(surface);
                request->owner->TakeSnapshot(
                    cairo_image_surface_get_data(surface), cairo_image_surface_get_width(surface),
                    cairo_image_surface_get_height(surface), cairo_image_surface_get_stride(surface));
            }
        }
        if (surface)
            cairo_surface_destroy(surface);
        if (error)
            g_error_free(error);
    }
};

bool WebKitGtkWebView::Available() {
    // Runs once and keeps its answer for the process. GTK is initialised here, not in the
    // constructor, so a view may be made only after this has returned true.
    static const bool available = [] {
        if (Engine::Device::IsHeadless())
            return false;
        // The game formats numbers itself; GTK must not switch the process locale under it.
        gtk_disable_setlocale();
        if (!gtk_init_check(nullptr, nullptr)) {
            Engine::Debug::LogError("WebView: GTK cannot open the display; pages open in the desktop's browser");
            return false;
        }
        return true;
    }();
    return available;
}

WebKitGtkWebView::WebKitGtkWebView(Presentation presentation) : WebView(presentation), mGtk(std::make_unique<Gtk>()) {
    mGtk->content = webkit_user_content_manager_new();
    // The content manager can be given to the view only at construction; Navigate later fills it
    // with the scripts.
    mGtk->view = WEBKIT_WEB_VIEW(
        g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", Context(), "user-content-manager", mGtk->content, nullptr));
    WebKitSettings* settings = webkit_web_view_get_settings(mGtk->view);
    webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
    webkit_settings_set_enable_developer_extras(settings, FALSE);
    webkit_settings_set_media_playback_requires_user_gesture(settings, FALSE);
    mGtk->cancellable = g_cancellable_new();
    mGtk->window = gtk_offscreen_window_new();
    mGtk->width = 800;
    mGtk->height = 600;
    gtk_widget_set_size_request(GTK_WIDGET(mGtk->view), mGtk->width, mGtk->height);
    gtk_container_add(GTK_CONTAINER(mGtk->window), GTK_WIDGET(mGtk->view));

    g_signal_connect(mGtk->view, "load-changed", G_CALLBACK(GtkSignals::LoadChanged), this);
    g_signal_connect(mGtk->view, "load-failed", G_CALLBACK(GtkSignals::LoadFailed), this);
    g_signal_connect(mGtk->view, "decide-policy", G_CALLBACK(GtkSignals::DecidePolicy), this);
    g_signal_connect(mGtk->window, "damage-event", G_CALLBACK(GtkSignals::Damaged), this);
    // The signal's detail names the channel, and the handler is connected before the channel is
    // registered so that no early message is missed.
    g_signal_connect(mGtk->content, (std::string("script-message-received::") + kMessageChannel).c_str(),
                     G_CALLBACK(GtkSignals::Message), this);
    webkit_user_content_manager_register_script_message_handler(mGtk->content, kMessageChannel);
    gtk_widget_show_all(mGtk->window);

    // The hook holds only a weak pointer to mAlive, so it does not keep the view alive and does
    // nothing once the destructor has reset it.
    mHook = Engine::FrameHooks::Add(Engine::FramePhase::Network, [alive = std::weak_ptr<int>(mAlive), this] {
        if (!alive.expired())
            Tick();
    });
}

WebKitGtkWebView::~WebKitGtkWebView() {
    // mAlive goes first: from then on the frame hook, the tap sink and a snapshot still under way
    // see it expired and leave this object alone.
    mAlive.reset();
    Engine::FrameHooks::Remove(mHook);
    RestoreImage();
    if (mForwarder) {
        mForwarder->SetSink({});
        mForwarder->SetEnabled(false);
    }
    // Nothing of GTK's may reach this object after here.
    g_cancellable_cancel(mGtk->cancellable);
    // Disconnected before the window is destroyed, as its teardown can still raise signals.
    g_signal_handlers_disconnect_by_data(mGtk->view, this);
    g_signal_handlers_disconnect_by_data(mGtk->window, this);
    g_signal_handlers_disconnect_by_data(mGtk->content, this);
    webkit_user_content_manager_unregister_script_message_handler(mGtk->content, kMessageChannel);
    // Takes the view with it; the next two lines drop this object's own references.
    gtk_widget_destroy(mGtk->window);
    g_object_unref(mGtk->content);
    g_object_unref(mGtk->cancellable);
}

void WebKitGtkWebView::Navigate(const std::string& url, bool reload) {
    if (DefaultBackground()) {
        const GdkRGBA white{1, 1, 1, 1};
        webkit_web_view_set_background_color(mGtk->view, &white);
    } else {
        // Alpha 0 lets the game show through wherever the page paints nothing; RequestSnapshot
        // asks for a transparent background to match.
        const GdkRGBA clear{0, 0, 0, 0};
        webkit_web_view_set_background_color(mGtk->view, &clear);
    }
    // Old scripts are cleared first, or each navigation would inject them once more. The new ones
    // must be in place before the load starts.
    webkit_user_content_manager_remove_all_scripts(mGtk->content);
    for (const std::string& source : Scripts()) {
        WebKitUserScript* script = webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                          WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_END, nullptr, nullptr);
        webkit_user_content_manager_add_script(mGtk->content, script);
        webkit_user_script_unref(script);
    }
    mFailed = false;
    // Keeps taps off until the next snapshot arrives; Tick reads it.
    mHasFrame = false;
    // A plain reload would stay on the page shown, so it is used only if that is still url; after
    // a redirect or a followed link, url is loaded anew.
    const char* current = webkit_web_view_get_uri(mGtk->view);
    if (reload && current && url == current)
        webkit_web_view_reload(mGtk->view);
    else
        webkit_web_view_load_uri(mGtk->view, url.c_str());
}

void WebKitGtkWebView::VisibilityChanged(bool visible) {
    mDirty = true;
    // Hiding stops taps at once; showing leaves it to Tick, which also waits for a frame.
    if (mForwarder && !visible)
        mForwarder->SetEnabled(false);
}

void WebKitGtkWebView::ImageChanged() {
    // The old image gets its own look back and its forwarder is silenced before the new target is
    // looked up.
    RestoreImage();
    if (mForwarder) {
        mForwarder->SetSink({});
        mForwarder->SetEnabled(false);
    }
    mForwarder = nullptr;
    mHasFrame = false;
    mDirty = true;
    auto image = TargetImage();
    if (!image)
        return;
    auto& object = image->gameObject();
    // A forwarder stays on its object after use, so an image that is targeted again may already
    // have one.
    auto* forwarder = object.GetComponent<WebViewTapForwarder>();
    if (!forwarder)
        forwarder = &object.AddComponent<WebViewTapForwarder>();
    forwarder->SetEnabled(false);
    forwarder->SetSink([alive = std::weak_ptr<int>(mAlive), this](WebViewTapForwarder::Kind kind, float x, float y) {
        if (!alive.expired())
            SendPointer(static_cast<int>(kind), x, y);
    });
    mForwarder = forwarder;
}

void WebKitGtkWebView::Tick() {
    Pump();
    std::weak_ptr<int> alive = mAlive;
    // Events are delivered from a moved-out list, so what a handler queues waits for the next
    // frame and does not disturb the loop.
    auto events = std::move(mPending);
    mPending.clear();
    for (auto& event : events) {
        // Each handler may close the page and destroy this view.
        switch (event.kind) {
        case Event::Kind::Loaded: PageLoaded(true); break;
        case Event::Kind::Failed: PageLoaded(false); break;
        case Event::Kind::Message: DeliverMessage(event.text, event.page); break;
        }
        if (alive.expired())
            return;
    }
    Resize();
    if (mForwarder)
        mForwarder->SetEnabled(Visible() && mHasFrame);
    RequestSnapshot();
}

void WebKitGtkWebView::Resize() {
    auto image = TargetImage();
    if (!image)
        return;
    auto* rect = image->rectTransform();
    if (!rect)
        return;
    const Engine::Rect world = rect->WorldRect();
    const int width = std::clamp(static_cast<int>(std::lround(world.width)), kMinSide, kMaxSide);
    const int height = std::clamp(static_cast<int>(std::lround(world.height)), kMinSide, kMaxSide);
    // A screen 1080 wide gives 1080 / 412 = 2.62; one of 1920 would give 4.66 and is held at 4,
    // and one under 412 stays at 1.
    const double zoom = std::clamp(Engine::Canvas::ScreenSize().x / kCssScreenWidth, 1.0, 4.0);
    if (std::abs(webkit_web_view_get_zoom_level(mGtk->view) - zoom) > 1e-3) {
        webkit_web_view_set_zoom_level(mGtk->view, zoom);
        mDirty = true;
    }
    if (width == mGtk->width && height == mGtk->height)
        return;
    mGtk->width = width;
    mGtk->height = height;
    // The size request goes first: GTK does not shrink a window below what its child asks for.
    gtk_widget_set_size_request(GTK_WIDGET(mGtk->view), width, height);
    gtk_window_resize(GTK_WINDOW(mGtk->window), width, height);
    mDirty = true;
}

// At most one snapshot is under way per view. If the last was asked for at 10.00 s, a changed page
// may be asked again from about 10.07 s and a still one from about 10.57 s.
void WebKitGtkWebView::RequestSnapshot() {
    if (!Visible() || !TargetImage() || mSnapshotInFlight || Url().empty())
        return;
    const double now = Engine::Time::RealtimeSinceStartupAsDouble();
    if (now < mNextSnapshot)
        return;
    // A page that says nothing changed is still looked at now and then: composited content
    // (video, animations) redraws without telling the window.
    if (!mDirty && now < mNextSnapshot + kStillPageRecheck)
        return;
    // Cleared before the request, so damage that arrives while the copy is under way marks the
    // page again and leads to another.
    mDirty = false;
    mNextSnapshot = now + kSnapshotInterval;
    mSnapshotInFlight = true;
    webkit_web_view_get_snapshot(mGtk->view, WEBKIT_SNAPSHOT_REGION_VISIBLE,
                                 WEBKIT_SNAPSHOT_OPTIONS_TRANSPARENT_BACKGROUND, mGtk->cancellable,
                                 GtkSignals::SnapshotReady, new GtkSignals::Snapshot{mAlive, this});
}

void WebKitGtkWebView::TakeSnapshot(const std::uint8_t* argb, int width, int height, int stride) {
    if (!argb || width <= 0 || height <= 0)
        return;
    mScratch.resize(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        // Rows are stride bytes apart, which may be more than width * 4; the output rows are
        // packed.
        const auto* in = reinterpret_cast<const std::uint32_t*>(argb + static_cast<std::size_t>(y) * stride);
        std::uint8_t* out = mScratch.data() + static_cast<std::size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x, out += 4) {
            // Each pixel is one native 32-bit word with alpha in the top byte, so the shifts work
            // for either byte order.
            const std::uint32_t p = in[x];
            const std::uint32_t a = p >> 24;
            // Cairo keeps colours multiplied by alpha; the engine's textures do not.
            const auto straight = [a](std::uint32_t c) {
                // Half of a rounds the division: colour 64 at alpha 128 becomes (64 * 255 + 64) /
                // 128 = 128. Alpha 0 gives 0 instead of dividing by zero.
                return static_cast<std::uint8_t>(a == 0 ? 0 : std::min<std::uint32_t>(255, (c * 255 + a / 2) / a));
            };
            out[0] = straight((p >> 16) & 0xff);
            out[1] = straight((p >> 8) & 0xff);
            out[2] = straight(p & 0xff);
            out[3] = static_cast<std::uint8_t>(a);
        }
    }
    if (mTexture && mTexture->Width() == width && mTexture->Height() == height) {
        if (mTexture->Pixels() == mScratch) {
            mHasFrame = true;
            return; // unchanged: the texture is not uploaded again
        }
        // The swap leaves the old pixel buffer, of the same size, in mScratch for the next copy.
        mTexture->EditPixels().swap(mScratch);
    } else {
        mTexture = std::make_shared<Engine::Texture2D>(width, height, mScratch);
        mTexture->name = "WebView";
        mSprite = Engine::Sprite::Create(mTexture);
    }
    mHasFrame = true;
    AttachImage();
}

void WebKitGtkWebView::AttachImage() {
    auto image = TargetImage();
    if (!image || !mSprite)
        return;
    // The image's look is saved only when first taking it over; later snapshots would save the
    // page's own sprite instead.
    if (mShownOn != image) {
        RestoreImage();
        mSavedSprite = image->sprite();
        mSavedType = static_cast<int>(image->type());
        const auto color = image->color();
        mSavedRgb[0] = color.r;
        mSavedRgb[1] = color.g;
        mSavedRgb[2] = color.b;
        mShownOn = image;
        image->SetType(Engine::ImageType::Simple);
        // The page shows in its own colours; the image's fades keep to its alpha.
        auto white = color;
        white.r = white.g = white.b = 1;
        image->SetColor(white);
    }
    if (image->sprite() != mSprite)
        image->SetSprite(mSprite);
}

// Alpha is left as it stands, so a fade made while the page was shown is kept. Clearing mShownOn
// turns a second call into a no-op.
void WebKitGtkWebView::RestoreImage() {
    if (!mShownOn)
        return;
    auto color = mShownOn->color();
    color.r = mSavedRgb[0];
    color.g = mSavedRgb[1];
    color.b = mSavedRgb[2];
    mShownOn->SetColor(color);
    mShownOn->SetSprite(mSavedSprite);
    mShownOn->SetType(static_cast<Engine::ImageType>(mSavedType));
    mShownOn = nullptr;
    mSavedSprite.reset();
}

void WebKitGtkWebView::SendPointer(int kind, float x, float y) {
    GtkWidget* widget = GTK_WIDGET(mGtk->view);
    GdkWindow* window = gtk_widget_get_window(widget);
    if (!window)
        return;
    const auto type = static_cast<WebViewTapForwarder::Kind>(kind);
    // Without a press a move is dropped, so the page sees drags but no hovering.
    if (type == WebViewTapForwarder::Kind::Move && !mPressed)
        return;
    GdkSeat* seat = gdk_display_get_default_seat(gtk_widget_get_display(widget));
    GdkDevice* pointer = seat ? gdk_seat_get_pointer(seat) : nullptr;
    // x and y are fractions of the page: 0.5 across a page 800 wide is 400.
    const double px = x * mGtk->width;
    const double py = y * mGtk->height;
    GdkEvent* event = nullptr;
    if (type == WebViewTapForwarder::Kind::Move) {
        event = gdk_event_new(GDK_MOTION_NOTIFY);
        // The event needs its own reference, which gdk_event_free releases.
        event->motion.window = GDK_WINDOW(g_object_ref(window));
        event->motion.send_event = TRUE;
        event->motion.time = GDK_CURRENT_TIME;
        event->motion.x = event->motion.x_root = px;
        event->motion.y = event->motion.y_root = py;
        event->motion.state = GDK_BUTTON1_MASK;
    } else {
        const bool down = type == WebViewTapForwarder::Kind::Down;
        mPressed = down;
        event = gdk_event_new(down ? GDK_BUTTON_PRESS : GDK_BUTTON_RELEASE);
        event->button.window = GDK_WINDOW(g_object_ref(window));
        event->button.send_event = TRUE;
        event->button.time = GDK_CURRENT_TIME;
        event->button.x = event->button.x_root = px;
        event->button.y = event->button.y_root = py;
        event->button.button = 1;
        // GDK's state tells which buttons were held before the event: none for a press, button 1
        // for a release.
        event->button.state = down ? 0 : GDK_BUTTON1_MASK;
    }
    if (pointer)
        gdk_event_set_device(event, pointer);
    gtk_widget_event(widget, event);
    gdk_event_free(event);
    // The page may react to the input, so the next snapshot need not wait for the still-page
    // recheck.
    mDirty = true;
}

#else // no WebKitGTK in this build: the factory never makes one

bool WebKitGtkWebView::Available() {
    // The static initialiser logs once, however often this is asked.
    static const bool logged = [] {
        if (!Engine::Device::IsHeadless())
            Engine::Debug::Log("WebView: built without WebKitGTK; pages open in the desktop's browser");
        return true;
    }();
    (void)logged;
    return false;
}

// An empty but complete type, so the defaulted destructor can destroy mGtk.
struct WebKitGtkWebView::Gtk {};
WebKitGtkWebView::WebKitGtkWebView(Presentation presentation) : WebView(presentation) {}
WebKitGtkWebView::~WebKitGtkWebView() = default;
void WebKitGtkWebView::Navigate(const std::string&, bool) {}
void WebKitGtkWebView::VisibilityChanged(bool) {}
void WebKitGtkWebView::ImageChanged() {}
void WebKitGtkWebView::Tick() {}
void WebKitGtkWebView::Resize() {}
void WebKitGtkWebView::RequestSnapshot() {}
void WebKitGtkWebView::TakeSnapshot(const std::uint8_t*, int, int, int) {}
void WebKitGtkWebView::AttachImage() {}
void WebKitGtkWebView::RestoreImage() {}
void WebKitGtkWebView::SendPointer(int, float, float) {}

#endif

} // namespace Web
