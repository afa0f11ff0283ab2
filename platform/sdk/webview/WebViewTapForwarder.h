#pragma once
// Sits on a web view's image and hands the presses on it to the page, as points from its
// top-left corner in fractions of its size. Enabled only while the page is shown, so a tap on
// a page not yet drawn reaches whatever lies under it.

#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/PointerEventData.h"

namespace Web {

class WebViewTapForwarder : public Engine::Cloneable<WebViewTapForwarder>,
                            public Engine::IPointerDownHandler,
                            public Engine::IPointerUpHandler,
                            public Engine::IPointerClickHandler,
                            public Engine::IDragHandler {
public:
    enum class Kind { Down, Move, Up };
    using Sink = std::function<void(Kind kind, float x, float y)>;

    WebViewTapForwarder() = default;
    // A copy belongs to no page.
    WebViewTapForwarder(const WebViewTapForwarder& other) : Engine::Cloneable<WebViewTapForwarder>(other) {}

    void SetSink(Sink sink) { mSink = std::move(sink); }

    void OnPointerDown(Engine::PointerEventData& data) override { Forward(Kind::Down, data); }
    void OnPointerUp(Engine::PointerEventData& data) override { Forward(Kind::Up, data); }
    void OnDrag(Engine::PointerEventData& data) override { Forward(Kind::Move, data); }
    // The page answers the press itself; nothing under the image sees a click.
    void OnPointerClick(Engine::PointerEventData& data) override { (void)data; }

private:
    void Forward(Kind kind, const Engine::PointerEventData& data);

    Sink mSink;
};

} // namespace Web
