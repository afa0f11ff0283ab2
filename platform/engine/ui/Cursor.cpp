/*
 * Holds one shared cursor state, and every change passes through SetCursor, which bumps the
 * version so that a backend can notice it by comparing numbers.
 */
#include "engine/ui/Cursor.h"

#include "engine/core/ResetRegistry.h"
#include "engine/ui/Texture2D.h"

#include <algorithm>

namespace Engine {

namespace {

struct State {
    std::shared_ptr<Texture2D> texture;
    Vector2 hotSpot;
    std::uint64_t version = 0;
};

State& S() {
    static State state;
    return state;
}

// The version keeps counting over a reset: a backend that applied the old one applies again.
ResetRegistration gReset{"Engine.Cursor", [] { Cursor::SetDefault(); }};

} // namespace

void Cursor::SetCursor(std::shared_ptr<Texture2D> texture, Vector2 hotSpot) {
    auto& s = S();
    if (texture) {
        // A 32-pixel-wide texture allows 0 to 31. The inner max keeps the upper bound from
        // dropping below zero, which std::clamp does not permit.
        hotSpot.x = std::clamp(hotSpot.x, 0.0f, float(std::max(texture->Width() - 1, 0)));
        hotSpot.y = std::clamp(hotSpot.y, 0.0f, float(std::max(texture->Height() - 1, 0)));
    } else {
        hotSpot = {};
    }
    s.texture = std::move(texture);
    s.hotSpot = hotSpot;
    // Counts even when the same cursor is set again.
    ++s.version;
}

void Cursor::SetDefault() { SetCursor(nullptr, {}); }

const std::shared_ptr<Texture2D>& Cursor::texture() { return S().texture; }
Vector2 Cursor::hotSpot() { return S().hotSpot; }
bool Cursor::IsDefault() { return !S().texture; }
std::uint64_t Cursor::Version() { return S().version; }

} // namespace Engine
