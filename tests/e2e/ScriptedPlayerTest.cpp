// Which object a scripted `tap` reaches: by name or by the end of its path, only when
// interactable and not covered by another raycast target.
#include "ScriptedPlayer.h"

#include "tests/engine/ui/CanvasFixture.h"

#include "engine/ui/Button.h"

namespace Talvorin {
namespace {

// Buttons are built on image nodes because a tap is resolved by raycast, so each needs a graphic
// that can be hit.
class ScriptedPlayerTest : public EngineUiTest::CanvasFixture {
protected:
    // Puts the Button on the image's own object, so the object hit and the object returned by the
    // search are the same one.
    Engine::Button& ButtonNode(const std::string& name, Engine::GameObject* parent, Engine::Vector2 position) {
        auto& image = ImageNode(name, parent, {200, 100}, position);
        auto& button = image.gameObject().AddComponent<Engine::Button>();
        button.targetGraphic = &image;
        return button;
    }
    // Drops the tap position for the tests that care only about which object was found.
    Engine::GameObject* Tappable(std::string_view name) {
        Engine::Vector2 at;
        return ScriptedPlayer::FindTappable(name, at);
    }
};

// A path matches as an unbroken run of names ending at the object, with case respected.
// "Canvas/Ok" skips a level and fails, and a leading slash ties the path to the root, so
// "/Panel/Ok" fails too. "Panel" exists but has no button, so it is not tappable.
TEST_F(ScriptedPlayerTest, FindsByNameOrPathEnd) {
    auto* panel = Node("Panel", nullptr, {800, 800});
    auto& ok = ButtonNode("Ok", panel, {0, 0});
    app.StepFrames(1);
    for (const char* path : {"Ok", "Panel/Ok", "Canvas/Panel/Ok", "/Canvas/Panel/Ok"})
        EXPECT_EQ(Tappable(path), &ok.gameObject()) << path;
    for (const char* path : {"ok", "Canvas/Ok", "/Panel/Ok", "Other/Panel/Ok", "Panel", "Nowhere"})
        EXPECT_EQ(Tappable(path), nullptr) << path;
}

TEST_F(ScriptedPlayerTest, WaitsForAnInteractableUncoveredObject) {
    auto& covered = ButtonNode("Ok", nullptr, {0, 300});
    auto& free = ButtonNode("Ok", nullptr, {0, -300});
    // Spans y 150 to 450, which covers the first button (250 to 350) and leaves the second (-350
    // to -250) free. It is created last, so it lies on top.
    auto& blocker = ImageNode("Blocker", nullptr, {1080, 300}, {0, 300}); // a dialog's, over the first
    app.StepFrames(1);
    Engine::Vector2 at;
    EXPECT_EQ(ScriptedPlayer::FindTappable("Ok", at), &free.gameObject()) << "the covered one is passed over";
    EXPECT_EQ(at, free.GetComponent<Engine::RectTransform>()->WorldRect().center());

    // With the free button off, the covered one must still not be offered as a fallback.
    free.SetInteractable(false);
    EXPECT_EQ(Tappable("Ok"), nullptr);
    // A graphic that takes no raycasts no longer counts as cover, although it is still drawn
    // there.
    blocker.SetRaycastTarget(false);
    EXPECT_EQ(Tappable("Ok"), &covered.gameObject());
    covered.gameObject().SetActive(false);
    EXPECT_EQ(Tappable("Ok"), nullptr);
}

} // namespace
} // namespace Talvorin
