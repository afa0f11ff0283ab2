/*
 * Turns a press into fractions of the image's rect for the sink; a drag that leaves the image is
 * held at its edge.
 */
#include "sdk/webview/WebViewTapForwarder.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Web {

void WebViewTapForwarder::Forward(Kind kind, const Engine::PointerEventData& data) {
    auto* rect = gameObject().GetComponent<Engine::RectTransform>();
    if (!mSink || !rect)
        return;
    const Engine::Rect r = rect->rect();
    if (r.width <= 0 || r.height <= 0)
        return;
    const Engine::Vector2 local = rect->WorldToLocal(data.position);
    // The canvas counts upwards, the page downwards.
    const float x = std::clamp((local.x - r.xMin()) / r.width, 0.0f, 1.0f);
    // With yMax 100 and height 200, a local y of 50 gives (100 - 50) / 200 = 0.25.
    const float y = std::clamp((r.yMax() - local.y) / r.height, 0.0f, 1.0f);
    auto sink = mSink;
    sink(kind, x, y);
}

} // namespace Web
