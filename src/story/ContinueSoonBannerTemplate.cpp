/*
 * Builds the closing banner's node tree under a given parent, hands the ContinueSoonBanner
 * component its two labels and two buttons, and returns that component with all its texts still
 * empty.
 */
#include "story/ContinueSoonBannerTemplate.h"

#include "core/app/UITemplateKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "story/ContinueSoonBanner.h"
#include "ui/UIAssetPaths.h"

namespace Talvorin {

using namespace UITemplateKit;

ContinueSoonBanner& ContinueSoonBannerTemplate::Build(Engine::GameObject& parent) {
    auto* root = Node("ContinueSoonBanner", &parent, {kWidth, kHeight});
    // Inactive while built so the banner wakes with its texts in place.
    root->SetActive(false);
    PreferredSize(*root, kWidth, kHeight);
    AddImage(*root, UIAssetPaths::kHeaderBar);
    auto& banner = root->AddComponent<ContinueSoonBanner>();
    auto* content = Fill("Content", root);
    banner.label = &AddLabel(*Node("Label", content, {860, 100}, {0, 120}), "", 36, Engine::TextAlignment::Center);
    banner.anotherStoryStr =
        &AddLabel(*Node("AnotherStory", content, {860, 60}, {0, 50}), "", 30, Engine::TextAlignment::Center);
    // The buttons are 380 wide and sit 210 to either side of the middle, so with centred rects
    // they span -400 to -20 and 20 to 400: a gap of 40, inside the 900 wide banner.
    banner.storyBtn1 =
        &AddButton(*Node("StoryBtn1", content, {380, 150}, {-210, -70}), UIAssetPaths::kButtonPurple, "", 34);
    banner.storyBtn2 =
        &AddButton(*Node("StoryBtn2", content, {380, 150}, {210, -70}), UIAssetPaths::kButtonPurple, "", 34);
    root->SetActive(true);
    return banner;
}

} // namespace Talvorin
