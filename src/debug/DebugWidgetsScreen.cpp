/*
 * Runs a demonstration page for UI widgets. Start connects the buttons and ties the page dots to
 * the swiper, then launches Showcase, a coroutine that calls the same Spin and FlyCoins as the
 * buttons, so the timeline and the player share one path. The widgets used here are tested first,
 * so a page lacking one of them skips that step and keeps its timing.
 */
#include "debug/DebugWidgetsScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Gradient.h"
#include "ui/Accordion.h"
#include "ui/AccordionItemHeader.h"
#include "ui/AltRowPanelWidget.h"
#include "ui/GameOverlay.h"
#include "ui/ParticleCanvas.h"
#include "ui/SuperToggle.h"
#include "ui/SuperToggleGroup.h"
#include "ui/TweenSpinner.h"
#include "ui/UIPageSwiper.h"
#include "ui/UIPointAttractor.h"
#include "ui/UISparkManager.h"
#include "ui/UISwipeIndicator.h"

namespace Talvorin {

// A new reference field has to be added to this list as well, or the visitor will not see it.
void DebugWidgetsScreen::VisitReferences(Engine::ReferenceVisitor& visitor) {
    visitor.Visit(accordion, spinner, spinButton, rows, swiper, indicator, toggles, coinsButton, coinSource);
}

void DebugWidgetsScreen::Start() {
    // Not a story scene: the header shows the wallet the coins fly into.
    if (GameOverlay* overlay = GameOverlay::Instance()) {
        overlay->UpdateHeaderImage(HeaderType::Menu);
    }
    if (spinButton) {
        spinButton->onClick.AddListener([this] { Spin(); });
    }
    if (coinsButton) {
        coinsButton->onClick.AddListener([this] { FlyCoins(); });
    }
    if (swiper && indicator) {
        // The handlers hold a plain pointer to the indicator, so it has to live as long as the
        // swiper can still raise these events.
        UISwipeIndicator* dots = indicator.Get();
        swiper->onDrag.Subscribe([dots](float q) { dots->SetNormalizedAlpha(q); });
        swiper->pageTransition.Subscribe([dots](bool start, int, int to) {
            if (!start) {
                dots->SetActivePage(to);
            }
        });
        swiper->TransitionToPage(0, true, true);
        indicator->SetActivePage(0);
    }
    if (accordion) {
        accordion->Setup({});
    }
    StartRoutine(Showcase());
}

Engine::Routine DebugWidgetsScreen::Showcase() {
    // The marks count from the start of the routine, so each wait is the difference to the mark
    // before: 1.0, 2.5, 1.0, 1.5 and 2.0 seconds add up to 8.0.
    co_await Engine::WaitForSeconds{kSpinAt};
    Spin();
    co_await Engine::WaitForSeconds{kSwipeAt - kSpinAt};
    if (swiper) {
        swiper->TransitionToPage(1, false, true);
    }
    co_await Engine::WaitForSeconds{kCoinsAt - kSwipeAt};
    FlyCoins();
    co_await Engine::WaitForSeconds{kOpenThreeAt - kCoinsAt};
    if (accordion && accordion->items.size() >= 3 && accordion->items[2].header) {
        if (SuperToggle* three = accordion->items[2].header->GetToggle()) {
            three->SetIsOn(true);
        }
    }
    co_await Engine::WaitForSeconds{kRestAt - kOpenThreeAt};
    resting = true;
}

// The drawn number is multiplied by 45, so a draw of 3 sets 135 degrees before the spin begins.
void DebugWidgetsScreen::Spin() {
    if (!spinner) {
        return;
    }
    // Lands on a slice edge, somewhere new each time.
    spinner->SetDegrees(45.0f * static_cast<float>(Engine::Random::Range(0, 8)));
    spinner->SetSpinAngle(0.0f);
    spinner->Spin(kSpinSeconds);
}

void DebugWidgetsScreen::FlyCoins() {
    ParticleCanvas& layer = ParticleCanvas::EnsureCreated();
    if (!layer.canvasPA || !coinSource) {
        return;
    }
    // Without an overlay or its coin target, the coins fly back to the button they came from.
    Engine::Transform* target = &coinSource->transform();
    if (GameOverlay* overlay = GameOverlay::Instance(); overlay != nullptr && overlay->coinTarget) {
        target = &overlay->coinTarget->transform();
    }
    UIPointAttractor& coins = *layer.canvasPA;
    // The callback keeps its own references and tests them at each arrival, because coins may
    // still land after the spark manager or the target is gone.
    Engine::Ref<UISparkManager> sparks = layer.canvasSM;
    Engine::Ref<Engine::Transform> sparkAt = target;
    coins.Setup(
        coinSource->transform(), nullptr, 1.0f, *target, nullptr, 1.0f, 20, 0.5f, {},
        [sparks, sparkAt](const Engine::Particle&) {
            if (sparks && sparkAt) {
                sparks->SparkIt(*sparkAt, nullptr, {});
            }
        },
        false);
    coins.ApplyRewardSettings(true);
}

} // namespace Talvorin
