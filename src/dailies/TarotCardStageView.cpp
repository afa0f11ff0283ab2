/*
 * Mirrors the cards of a TarotReadingTheatre onto UI objects. LateUpdate calls Refresh, which
 * orders the cards by drawOrder, takes the CardObject with the same index as the card and copies
 * position, size, rotation, alpha, glow and button state onto it. Taps travel the other way: a
 * button's listener finds its card by index in the theatre and calls Tap. The theatre is built on
 * the first Theatre() call, and until then Refresh draws nothing.
 */
#include "dailies/TarotCardStageView.h"

#include <algorithm>
#include <numeric>

#include "core/app/UITemplateKit.h"
#include "dailies/DailiesServices.h"
#include "engine/core/GameObject.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/UIAssetPaths.h"

namespace Talvorin {

namespace {

// Added to the full width and height, not per side: a 200 by 340 card gets a glow of 236 by 376.
constexpr float kGlowMargin = 36.0f;
const Engine::Color kGlowColor{1.0f, 0.86f, 0.45f, 1.0f};

} // namespace

// Card objects are not copied either: their button listeners hold the source's this, so shared
// ones would send the copy's taps to the source's stage.
TarotCardStageView::TarotCardStageView(const TarotCardStageView& other)
    : Cloneable(other), cardLayer(other.cardLayer), tapArea(other.tapArea), shuffleDecoration(other.shuffleDecoration),
      readingDecoration(other.readingDecoration), interpretationDecoration(other.interpretationDecoration),
      particleBackground(other.particleBackground) {}

void TarotCardStageView::VisitReferences(Engine::ReferenceVisitor& visitor) {
    visitor.Visit(cardLayer, tapArea, shuffleDecoration, readingDecoration, interpretationDecoration,
                  particleBackground);
    // The pooled objects are made at run time, so their references are reported here beside the
    // scene's own.
    for (auto& o : objects) {
        visitor.Visit(o.root, o.back, o.front, o.glow, o.button);
    }
}

TarotReadingTheatre& TarotCardStageView::Theatre() {
    if (!theatre) {
        DailiesServices::EnsureContent();
        // Static, so it outlives the theatre even if the theatre keeps a reference to the layout.
        static const TarotPileLayout kNoPiles;
        const auto* piles = DailiesServices::Get().piles;
        theatre = std::make_unique<TarotReadingTheatre>(piles ? *piles : kNoPiles);
        for (auto who : {TarotCharacters::Kesh, TarotCharacters::Vilme, TarotCharacters::Corvan}) {
            theatre->particleBackgrounds.push_back({who, false});
        }
    }
    return *theatre;
}

void TarotCardStageView::OpenTheatre() {
    Theatre().OpenTheatre();
    gameObject().SetActive(true);
    Refresh();
}

void TarotCardStageView::CloseTheatre() {
    Theatre().CloseTheatre();
    // Drawn before the object is deactivated, so the card objects already match the closed stage
    // when it is next shown.
    Refresh();
    gameObject().SetActive(false);
}

void TarotCardStageView::Hide() { gameObject().SetActive(false); }

void TarotCardStageView::BringToFront(TarotShuffleCard* card) {
    if (card) {
        // Pre-increment makes the latest card the highest: the first call hands out 16777217, the
        // next 16777218.
        card->drawOrder = ++frontOrder;
    }
}

std::shared_ptr<Engine::Sprite> TarotCardStageView::Sprite(const std::string& path) {
    auto it = sprites.find(path);
    if (it == sprites.end()) {
        // The result is cached whatever it is, so a path is loaded once per view and a null result
        // is not retried.
        it = sprites.emplace(path, UITemplateKit::LoadSprite(path)).first;
    }
    return it->second;
}

TarotCardStageView::CardObject& TarotCardStageView::ObjectFor(std::size_t index) {
    // Fills the pool up to the index, since Refresh asks in draw order: with 3 objects and index 5
    // it builds 3, 4 and 5. The returned reference is good until the next growth, which may move
    // the vector's elements.
    while (objects.size() <= index) {
        using namespace UITemplateKit;
        const std::size_t i = objects.size();
        CardObject o;
        auto* root = Node("card " + std::to_string(i), cardLayer.Get(), {200, 340});
        root->AddComponent<Engine::CanvasGroup>();
        // Child order is layer order: glow behind, then back and front, with the button last and
        // on top.
        auto* glow = Node("glow", root, {200 + kGlowMargin, 340 + kGlowMargin});
        o.glow = &AddImage(*glow, UIAssetPaths::kDialogPanel, kGlowColor, ImageFit::Stretch);
        o.glow->SetRaycastTarget(false);
        o.back = &AddImage(*Fill("back", root), kCardBack, Engine::Color::White(), ImageFit::Stretch);
        o.back->SetRaycastTarget(false);
        o.front = &AddImage(*Fill("front", root), "", Engine::Color::White(), ImageFit::Stretch);
        o.front->SetRaycastTarget(false);
        auto* hit = Fill("button", root);
        // Fully transparent, yet it is the graphic that receives the tap, as the visible images
        // have raycasts turned off.
        auto& hitImage = AddImage(*hit, "", Engine::Color(1, 1, 1, 0), ImageFit::Stretch);
        auto& button = hit->AddComponent<Engine::Button>();
        button.targetGraphic = &hitImage;
        // Captures the index rather than a card pointer, because the object stays pooled when the
        // card list shrinks; the bounds test covers that case.
        button.onClick.AddListener([this, i] {
            if (theatre && i < theatre->Cards().size()) {
                theatre->Cards()[i]->Tap();
            }
        });
        o.button = &button;
        o.root = root;
        objects.push_back(std::move(o));
    }
    return objects[index];
}

void TarotCardStageView::LateUpdate() { Refresh(); }

void TarotCardStageView::Refresh() {
    if (!theatre || !cardLayer) {
        return;
    }
    const auto& cards = theatre->Cards();
    std::vector<std::size_t> order(cards.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Stable, so cards with equal drawOrder keep their list order between frames: orders 5, 2, 5
    // give indices 1, 0, 2.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return cards[a]->drawOrder < cards[b]->drawOrder; });
    int sibling = 0;
    for (std::size_t i : order) {
        const TarotShuffleCard& card = *cards[i];
        CardObject& o = ObjectFor(i);
        auto* root = o.root.Get();
        if (!root) {
            continue;
        }
        const bool visible = card.IsBackShown() || card.IsFrontShown() || card.IsGlow();
        root->SetActive(visible);
        root->transform().SetSiblingIndex(sibling++);
        auto* rect = root->GetComponent<Engine::RectTransform>();
        rect->SetAnchoredPosition(card.anchoredPosition);
        rect->SetSizeDelta(card.size);
        root->transform().SetLocalEulerAngles({0, 0, card.rotation});
        root->GetComponent<Engine::CanvasGroup>()->alpha = card.alpha;
        if (o.glow) {
            o.glow->gameObject().SetActive(card.IsGlow());
            o.glow->GetComponent<Engine::RectTransform>()->SetSizeDelta(
                {card.size.x + kGlowMargin, card.size.y + kGlowMargin});
            Engine::Color c = kGlowColor;
            c.a = card.glowAlpha;
            o.glow->SetColor(c);
        }
        // A card shows its face only while its back is hidden.
        if (o.back) {
            o.back->gameObject().SetActive(card.IsBackShown());
        }
        if (o.front) {
            o.front->gameObject().SetActive(card.IsFrontShown() && !card.IsBackShown());
            // Compared by path so the sprite is set on change, not every frame. Both sides start
            // empty, matching the blank front image.
            if (o.sprite != card.sprite) {
                o.sprite = card.sprite;
                o.front->SetSprite(card.sprite.empty() ? nullptr : Sprite(card.sprite));
            }
            o.front->transform().SetLocalEulerAngles({0, 0, card.frontRotation});
        }
        if (o.button) {
            o.button->gameObject().SetActive(card.IsButtonShown());
        }
    }
    // Surplus objects are hidden and kept for reuse: with 10 objects and 7 cards, indices 7 to 9
    // go inactive.
    for (std::size_t i = cards.size(); i < objects.size(); ++i) {
        if (auto* root = objects[i].root.Get()) {
            root->SetActive(false);
        }
    }
    const auto& view = *theatre;
    if (shuffleDecoration) {
        shuffleDecoration->SetActive(view.IsGroupShown(TarotSubView::Shuffle));
    }
    if (readingDecoration) {
        readingDecoration->SetActive(view.IsGroupShown(TarotSubView::Reading));
    }
    if (interpretationDecoration) {
        interpretationDecoration->SetActive(view.IsGroupShown(TarotSubView::Interpretation));
    }
    if (particleBackground) {
        // One image serves the three characters, so it shows while at least one entry is shown.
        const bool any = std::any_of(view.particleBackgrounds.begin(), view.particleBackgrounds.end(),
                                     [](const auto& b) { return b.shown; });
        particleBackground->gameObject().SetActive(any);
    }
}

} // namespace Talvorin
