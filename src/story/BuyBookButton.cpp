/*
 * Keeps a buy button's input and colour in step: EnableButton switches the button, then greys or
 * restores both images through SetEffectAmount, which Setup also calls to start in full colour.
 */
#include "story/BuyBookButton.h"

#include "engine/core/ReferenceVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"

namespace Talvorin {

void BuyBookButton::Setup() {
    for (Engine::Image* image : {BtnImage.Get(), CoinImage.Get()})
        if (image)
            image->GetMaterialInstance();
    SetEffectAmount(0);
}

void BuyBookButton::EnableButton(bool on) {
    if (btn) {
        btn->SetInteractable(on);
        btn->SetEnabled(on);
    }
    // Runs even when btn is empty, so the images still change: 0 when on, 0.75 when off.
    SetEffectAmount(on ? 0 : kGrayScaleEffect);
}

void BuyBookButton::SetEffectAmount(float amount) {
    for (Engine::Image* image : {BtnImage.Get(), CoinImage.Get()}) {
        if (!image)
            continue;
        // Writing to the image's own instance keeps the grey off other images that use the same
        // base material.
        const auto material = image->GetMaterialInstance();
        material->SetFloat(kEffectAmount, amount);
        // The renderer desaturates by its own greyscale parameter.
        material->SetFloat("_Greyscale", amount);
        image->SetMaterialDirty();
    }
}

void BuyBookButton::VisitReferences(Engine::ReferenceVisitor& visitor) {
    visitor.Visit(btn, BtnImage, CoinImage, priceText);
}

} // namespace Talvorin
