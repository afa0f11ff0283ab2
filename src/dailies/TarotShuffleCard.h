#pragma once
// A card object of the tarot card stage: its rectangle, alpha, the four parts it shows (back,
// front, glow, tap button) and the tap listeners. The stage creates and frees it; freeing it
// stops every animation that belongs to it. Cards are held by shared pointers so that a
// running move or pulse finds a freed card gone instead of writing into it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Vector2.h"

namespace Talvorin {

class TarotShuffleCard : public std::enable_shared_from_this<TarotShuffleCard> {
public:
    TarotShuffleCard() = default;
    TarotShuffleCard(const TarotShuffleCard&) = delete;
    TarotShuffleCard& operator=(const TarotShuffleCard&) = delete;
    ~TarotShuffleCard();

    Engine::Vector2 anchoredPosition;
    Engine::Vector2 size;
    float rotation = 0.0f;      // degrees
    float alpha = 1.0f;         // the canvas group's
    float glowAlpha = 1.0f;     // the glow image's
    float frontRotation = 0.0f; // 180 when reversed
    std::string sprite;
    int drawOrder = 0; // place among its siblings; higher draws later

    // What the card's own animations, its rectangle's moves and its alpha fades are found by.
    const void* TweenKey() const { return &glowAlpha; }
    const void* RectKey() const { return &size; }
    const void* AlphaKey() const { return &alpha; }

    void HideButton(bool hide) { buttonShown = !hide; }
    void HideGlow(bool hide) { glowShown = !hide; }
    void HideFront(bool hide) { frontShown = !hide; }
    void HideBack(bool hide) { backShown = !hide; }
    void HideAll();
    bool IsGlow() const { return glowShown; }
    bool IsButtonShown() const { return buttonShown; }
    bool IsFrontShown() const { return frontShown; }
    bool IsBackShown() const { return backShown; }
    void SetSprite(std::string s) { sprite = std::move(s); }
    void SetReversed(bool isReversed) { frontRotation = isReversed ? 180.0f : 0.0f; }

    void AddTapListener(std::function<void()> listener) { tapListeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { tapListeners.clear(); }
    // A tap on the button: nothing while the button is hidden.
    void Tap();

    // Marks the card to tap next: the glow breathes towards 0.5 and the card tilts ±10° for ever.
    void PulseAndRotate();
    // Stops every animation of the card; the glow's alpha returns to what it was before the pulse.
    void KillPulseAndRotate();

private:
    bool backShown = true;
    bool frontShown = true;
    bool glowShown = true;
    bool buttonShown = true;
    std::vector<std::function<void()>> tapListeners;
};

} // namespace Talvorin
