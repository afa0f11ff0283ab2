/*
 * Builds a horizontally paged view below a given parent, together with a row of diamonds, one per
 * page. Make creates a masked viewport, a strip as wide as all pages together and the pages on it,
 * and registers each page with the swiper. It returns the swiper and the indicator, which belong
 * to the objects created here.
 */
#include "ui/PageSwiperBuilder.h"

#include "core/app/UITemplateKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "ui/UIPageSwiper.h"
#include "ui/UISwipeIndicator.h"
#include "ui/WidgetAssetPaths.h"

namespace Talvorin {

using namespace UITemplateKit;

PageSwiperBuilder::Parts PageSwiperBuilder::Make(Engine::GameObject& parent, Engine::Vector2 size,
                                                 const std::vector<Engine::Color>& pageColors) {
    auto* root = Node("PageSwiper", &parent, size);
    root->AddComponent<Engine::RectMask2D>();
    // Takes the drags over the whole viewport.
    root->AddComponent<Engine::Image>().SetColor({0, 0, 0, 0.01f});
    auto* strip = Engine::GameObject::Create("Pages", root);
    auto& stripRect = Rect(*strip);
    // The strip hangs on the viewport's left edge at full height, so moving it left by one
    // viewport width brings up the next page. Three pages of width 1000 make it 3000 wide.
    stripRect.SetAnchors({0, 0}, {0, 1});
    stripRect.SetPivot({0, 0.5f});
    stripRect.SetSizeDelta({size.x * static_cast<float>(pageColors.size()), 0});
    auto& swiper = root->AddComponent<UIPageSwiper>();
    swiper.pageGroup = &stripRect;
    for (std::size_t i = 0; i < pageColors.size(); ++i) {
        auto* page = Engine::GameObject::Create("Page" + std::to_string(i), strip);
        auto& rect = Rect(*page);
        rect.SetAnchors({0, 0}, {0, 1});
        rect.SetPivot({0, 0.5f});
        rect.SetSizeDelta({size.x, 0});
        // Page i starts where the one before it ends: with a width of 1000, page 2 is at 2000.
        rect.SetAnchoredPosition({size.x * static_cast<float>(i), 0});
        page->AddComponent<Engine::Image>().SetColor(pageColors[i]);
        auto& element = page->AddComponent<Engine::LayoutElement>();
        element.SetPreferredWidth(size.x);
        page->AddComponent<Engine::CanvasGroup>();
        swiper.pages.emplace_back(&element);
    }

    auto* row = Node("Diamonds", &parent, {size.x, 60});
    Anchor(Rect(*row), {0.5f, 0.5f}, {0.5f, 1.0f});
    auto& indicator = row->AddComponent<UISwipeIndicator>();
    float step = 80.0f;
    // Centres the diamonds on the row. Three of them start at -80 * 2 * 0.5 = -80 and so stand at
    // -80, 0 and 80.
    float first = -step * static_cast<float>(pageColors.size() - 1) * 0.5f;
    for (std::size_t i = 0; i < pageColors.size(); ++i) {
        auto* diamond = Node("Diamond" + std::to_string(i), row, {48, 48}, {first + step * static_cast<float>(i), 0});
        indicator.diamonds.emplace_back(&AddImage(*diamond, WidgetAssetPaths::kDiamond));
    }
    return {&swiper, &indicator};
}

} // namespace Talvorin
