// Images that follow a button's state, and the highlight record that swaps a button's look.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture2D.h"
#include "tests/harness/HeadlessApp.h"
#include "ui/ButtonEventEmitter.h"
#include "ui/ButtonHighlight.h"
#include "ui/ImageRespondsToButton.h"

namespace {

using Talvorin::SelectionStatePublic;

// Each call makes a new sprite over its own texture, so comparing pointers is enough to tell one
// look from another.
std::shared_ptr<Engine::Sprite> Picture() { return Engine::Sprite::Create(Engine::Texture2D::Create(4, 4)); }

TEST(ButtonVisualsTest, AStateWithoutASpriteShowsTheNormalOneTintedOnlyWithTheBackupTint) {
    Testing::HeadlessApp app;
    Engine::GameObject* object = Engine::GameObject::Create("Button");
    object->AddComponent<Engine::RectTransform>();
    auto& image = object->AddComponent<Engine::Image>();
    auto& responder = object->AddComponent<Talvorin::ImageRespondsToButton>();
    responder.image = Engine::Ref<Engine::Image>(&image);
    responder.sprNormal = Picture();
    responder.sprPressed = Picture();
    responder.useBackupColorTint = true;

    // Pressed has a sprite of its own, so no backup tint may be added even though the backup is
    // switched on.
    responder.HandleButtonTransition(SelectionStatePublic::Pressed, true);
    EXPECT_EQ(image.sprite(), responder.sprPressed);
    EXPECT_EQ(image.color(), responder.defaultColor);
    // No disabled sprite was assigned, so the normal one stands in and the tint alone marks the
    // state.
    responder.HandleButtonTransition(SelectionStatePublic::Disabled, true);
    EXPECT_EQ(image.sprite(), responder.sprNormal);
    EXPECT_EQ(image.color(), responder.backupDisabledTint);
    // Returning to Normal must also undo the tint, or the button would go on looking disabled.
    responder.HandleButtonTransition(SelectionStatePublic::Normal, true);
    EXPECT_EQ(image.color(), responder.defaultColor);

    // With the backup off a missing sprite is not replaced: the image ends up with none at all.
    responder.useBackupColorTint = false;
    responder.HandleButtonTransition(SelectionStatePublic::Highlighted, true);
    EXPECT_EQ(image.sprite(), nullptr);
}

TEST(ButtonVisualsTest, ASelectedButtonReportsNormalAndTheHighlightRemembersTheNormalLook) {
    // A button that merely holds the selection counts as Normal, so images that follow it do not
    // change; Pressed passes through as it is.
    EXPECT_EQ(Talvorin::ButtonEventEmitter::ToPublic(Engine::Selectable::SelectionState::Selected),
              SelectionStatePublic::Normal);
    EXPECT_EQ(Talvorin::ButtonEventEmitter::ToPublic(Engine::Selectable::SelectionState::Pressed),
              SelectionStatePublic::Pressed);

    Testing::HeadlessApp app;
    Engine::GameObject* object = Engine::GameObject::Create("Tab");
    object->AddComponent<Engine::RectTransform>();
    auto& image = object->AddComponent<Engine::Image>();
    auto& button = object->AddComponent<Talvorin::ButtonEventEmitter>();
    // SetHighlighted is handed the button alone, so the image has to be linked to it here.
    button.targetGraphic = Engine::Ref<Engine::Graphic>(&image);
    const auto normal = Picture(), normalPressed = Picture();
    image.SetSprite(normal);
    button.spriteState.pressedSprite = normalPressed;
    // The two normal sprites start out null. They are filled from the button when it is
    // highlighted, which is why the highlight has to come before the reset.
    Talvorin::ButtonHighlight highlight{nullptr, nullptr, Picture(), Picture()};
    highlight.SetHighlighted(button, true, false);
    EXPECT_EQ(image.sprite(), highlight.highlightedDefault);
    EXPECT_EQ(button.spriteState.pressedSprite, highlight.highlightedPressed);
    // Both sprites come back from the record, as the button itself now holds only the highlighted
    // ones.
    highlight.SetHighlighted(button, false, false);
    EXPECT_EQ(image.sprite(), normal);
    EXPECT_EQ(button.spriteState.pressedSprite, normalPressed);
}

} // namespace
