/*
 * Swaps the cursor picture when an object's hover state changes and puts the earlier cursor back
 * afterwards. The instances share one State, which remembers that earlier cursor and the instance
 * that showed last.
 */
#include "narrative/HoverCursor.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/ui/Cursor.h"
#include "engine/ui/Sprite.h"
#include "narrative/StoryServices.h"

namespace Tessel {

namespace {

struct State {
    bool showing = false;
    const HoverCursor* owner = nullptr; // compared only: the owner may be gone
    std::shared_ptr<Engine::Texture2D> before;
    Engine::Vector2 beforeHotSpot;
};

State& S() {
    static State state;
    static const Engine::ResetRegistration reset{"Tessel::HoverCursor", [] { state = State{}; }};
    return state;
}

} // namespace

void HoverCursor::Set(bool on, const std::string& texture) {
    if (on == mOn)
        return;
    // Set even if the picture then fails to load, so another try needs Set(false) first; Hide then
    // does nothing, as this object is not the owner.
    mOn = on;
    if (on)
        Show(texture);
    else
        Hide();
}

void HoverCursor::Show(const std::string& texture) {
    const auto& load = StoryServices::Get().loadSprite;
    const auto sprite = load ? load(texture) : nullptr;
    if (!sprite || !sprite->texture) {
        Engine::Debug::LogError("hover cursor: no picture " + texture + ", the cursor stays as it is");
        return;
    }
    State& s = S();
    // Saved at the first show only: when B shows over A, `before` still holds the cursor from
    // before A, so B's leaving does not bring back A's picture.
    if (!s.showing) {
        s.before = Engine::Cursor::texture();
        s.beforeHotSpot = Engine::Cursor::hotSpot();
        s.showing = true;
    }
    s.owner = this;
    Engine::Cursor::SetCursor(sprite->texture, {0, 0});
}

void HoverCursor::Hide() {
    State& s = S();
    if (!s.showing || s.owner != this)
        return;
    s.showing = false;
    s.owner = nullptr;
    if (s.before)
        Engine::Cursor::SetCursor(std::move(s.before), s.beforeHotSpot);
    else
        Engine::Cursor::SetDefault();
    s.before = nullptr;
}

} // namespace Tessel
