/*
 * Builds the tutorial showcase in code: a canvas with two elements that carry two bubbles each,
 * and a TooltipManager with a single sequence over them. The sequence refers to the elements by
 * path, so renaming a node here means changing its path as well.
 */
#include "core/app/UITemplateKit.h"
#include "debug/DebugTooltipsScreen.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "ui/TooltipBubble.h"
#include "ui/TooltipManager.h"
#include "ui/UIAssetPaths.h"

#include <string>

namespace Talvorin {

using namespace UITemplateKit;

void DebugTooltipsScreen::BuildScene() {
    // Made only when there is none, since a scene should have one event system and the button gets
    // no clicks without it.
    if (!Engine::EventSystem::current()) {
        Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
    }
    auto* root = Engine::GameObject::Create(kRootName);
    UITemplateKit::AddCanvas(*root, 0);
    AddImage(*Fill("Background", root), UIAssetPaths::kMainMenuBackground, {0.6f, 0.55f, 0.7f, 1});

    auto* pair = Node("TwoBubbles", root, {420, 130}, {0, 520});
    AddImage(*pair, UIAssetPaths::kButtonPurple);
    AddLabel(*Fill("Label", pair), "Two bubbles", 40);
    AddTooltipBubble(*pair, "PairTipA", "ftue.debug.3", {0, -210});
    AddTooltipBubble(*pair, "PairTipB", "ftue.debug.3", {0, -210});

    auto* target = Node("Target", root, {420, 150}, {0, 0});
    AddButton(*target, UIAssetPaths::kButtonGreen, "Target", 50);
    AddTooltipBubble(*target, "TipA", "ftue.debug.1", {0, 260});
    AddTooltipBubble(*target, "TipB", "ftue.debug.2", {0, 260});

    // Its own manager, so the game's stays untouched.
    auto* layers = Engine::GameObject::Create("Tutorials", root);
    Rect(*layers).Stretch();
    TooltipManager& manager = TooltipManager::Build(*layers);
    std::string base = std::string(kRootName) + "/";
    // A path is the root's name, a slash and the node's name, as in "DebugTooltips/Target". No
    // node is called "Missing", which is deliberate.
    manager.ttSequences = {{kSequence,
                            {{base + "Missing", TooltipAction::ShowTooltip, false, ""},
                             {base + "TwoBubbles", TooltipAction::ShowTooltip, false, ""},
                             {base + "Target", TooltipAction::ShowTooltip, false, "B"}}}};
    // The manager must be set before Start runs, because Start does nothing without one.
    root->AddComponent<DebugTooltipsScreen>().manager = &manager;
}

} // namespace Talvorin
