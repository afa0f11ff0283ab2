/*
 * Builds the end credits screen in code and plays it as one routine. Begin starts CheckEndGame,
 * which fades to black, shows the opening text, scrolls it and the credits through the mask and
 * fades out. Reaching the end and tapping both go through Terminate, which hides the screen and
 * calls the completion callback. Fade and ScrollTo are the timed steps the routine waits on in
 * turn. One shared view is built at first use and kept across scene loads.
 */
#include "story/StoryCreditsView.h"

#include <algorithm>

#include "core/app/UITemplateKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "ui/UIHost.h"

namespace Talvorin {

namespace {

Engine::Ref<StoryCreditsView>& Live() {
    static Engine::Ref<StoryCreditsView> view;
    return view;
}

void SetAlpha(Engine::Graphic& graphic, float alpha) {
    Engine::Color color = graphic.color();
    color.a = alpha;
    graphic.SetColor(color);
}

Engine::RectTransform& RectOf(Engine::Graphic& graphic) {
    return *graphic.gameObject().GetComponent<Engine::RectTransform>();
}

void Show(Engine::Graphic* graphic, bool shown) {
    if (graphic)
        graphic->gameObject().SetActive(shown);
}

constexpr const char* kBeginText = "<size=60>THE END</size>\nThank you for playing";
constexpr const char* kCreditsText = "Story\nThe mirelo writers\n\nArt\nThe mirelo artists\n\nMusic\nThe mirelo "
                                     "composers\n\nCode\nThe mirelo developers";
constexpr const char* kEndText = "Until the next book";

} // namespace

StoryCreditsView& StoryCreditsView::Instance() {
    if (!Live()) {
        auto* root = Engine::GameObject::Create("@StoryCredits");
        Engine::Object::DontDestroyOnLoad(root);
        Live() = &Build(*root);
    }
    return *Live();
}

StoryCreditsView& StoryCreditsView::Build(Engine::GameObject& root) {
    using namespace UITemplateKit;
    AddCanvas(root, 150);
    auto& view = root.AddComponent<StoryCreditsView>();
    auto* canvas = Fill("Credits", &root);
    view.mainCanvas = canvas;
    auto& stars = AddImage(*Fill("Stars", canvas), "", Engine::Color(0.05f, 0.04f, 0.12f, 1));
    view.starBG = &stars;
    auto* mask = Node("TextMask", canvas, {900, 1400});
    view.textMask = mask->GetComponent<Engine::RectTransform>();
    view.beginText = &AddLabel(*Node("BeginText", mask, {900, 300}), kBeginText, 44);
    view.creditsText = &AddLabel(*Node("CreditsText", mask, {900, 1200}), kCreditsText, 40);
    view.endText = &AddLabel(*Node("EndText", mask, {900, 200}), kEndText, 44);
    auto& fade = AddImage(*Fill("Fade", canvas), "", Engine::Color(0, 0, 0, 0));
    view.fadeBG = &fade;
    auto* tapObject = Fill("Tap", canvas);
    // Fully transparent: it shows nothing and gives the button a screen-wide area to tap.
    AddImage(*tapObject, "", Engine::Color(0, 0, 0, 0));
    view.tap = &tapObject->AddComponent<Engine::Button>();
    view.Reset();
    return view;
}

void StoryCreditsView::Begin(std::function<void()> onDone) {
    // A run still going is dropped, and its callback is replaced without being called.
    if (mRoutine.IsValid())
        StopRoutine(mRoutine);
    mOnDone = std::move(onDone);
    mRoutine = StartRoutine(CheckEndGame());
}

void StoryCreditsView::Terminate() {
    if (mRoutine.IsValid()) {
        StopRoutine(mRoutine);
        mRoutine = {};
    }
    Reset();
    // Taken out before the call, so the callback runs once and may itself call Begin with a new
    // one. The member is cleared by hand because a moved-from std::function has no guaranteed
    // state.
    if (auto done = std::move(mOnDone)) {
        mOnDone = nullptr;
        done();
    }
}

// Skips parts that are not set. Dropping the tap listeners keeps a later run from stacking a
// second one.
void StoryCreditsView::Reset() {
    Show(starBG.Get(), false);
    Show(fadeBG.Get(), false);
    Show(beginText.Get(), false);
    Show(creditsText.Get(), false);
    if (mainCanvas)
        mainCanvas->SetActive(false);
    if (tap)
        tap->onClick.RemoveAllListeners();
}

Engine::Routine StoryCreditsView::Fade(Engine::Graphic& graphic, float to, float seconds) {
    const float from = graphic.color().a;
    // Linear from the current alpha: going from 0 to 1 in 2 seconds stands at 0.25 after half a
    // second. With 0 seconds the loop is skipped, so nothing is divided by zero.
    for (float t = 0; t < seconds; t += Engine::Time::DeltaTime()) {
        SetAlpha(graphic, from + (to - from) * std::clamp(t / seconds, 0.0f, 1.0f));
        co_await Engine::NextFrame{};
    }
    // The last step in the loop falls short of the target, so the exact value is set here.
    SetAlpha(graphic, to);
}

Engine::Routine StoryCreditsView::ScrollTo(Engine::Graphic& graphic, float y, float seconds) {
    Engine::RectTransform& rect = RectOf(graphic);
    const Engine::Vector2 start = rect.anchoredPosition();
    for (float t = 0; t < seconds; t += Engine::Time::DeltaTime()) {
        // Moves y alone, towards an absolute position; x stays where it started.
        rect.SetAnchoredPosition({start.x, start.y + (y - start.y) * std::clamp(t / seconds, 0.0f, 1.0f)});
        co_await Engine::NextFrame{};
    }
    rect.SetAnchoredPosition({start.x, y});
}

Engine::Routine StoryCreditsView::CheckEndGame() {
    UIHost::Get()->PlayMusic(kCreditsMusic);
    Reset();
    mainCanvas->SetActive(true);
    Show(fadeBG.Get(), true);
    SetAlpha(*fadeBG, 0);
    co_await Fade(*fadeBG, 1, 2);

    Show(beginText.Get(), true);
    RectOf(*beginText).SetAnchoredPosition({0, 0});
    SetAlpha(*beginText, 0);
    co_await Fade(*beginText, 1, 3);

    // Taps count from here on, after 5 seconds of fades.
    tap->onClick.AddListener([this] { Terminate(); });
    Show(starBG.Get(), true);
    SetAlpha(*starBG, 1);
    co_await Fade(*fadeBG, 0, 2);

    Show(fadeBG.Get(), false);
    const float mask = textMask->sizeDelta().y;
    // Half the mask plus half the text: with the sizes from Build, 700 + 150 = 850.
    co_await ScrollTo(*beginText, mask * 0.5f + RectOf(*beginText).sizeDelta().y * 0.5f, 5);

    Show(beginText.Get(), false);
    Show(creditsText.Get(), true);
    RectOf(*creditsText).SetAnchoredPosition({0, 0});
    RectOf(*endText).SetAnchoredPosition({0, RectOf(*endText).sizeDelta().y - mask * 0.5f});
    SetAlpha(*endText, 1);
    co_await Engine::NextFrame{};

    // With the sizes from Build this covers 1400 + 1200 = 2600 units in 30 seconds, about 87 a
    // second.
    co_await ScrollTo(*creditsText, mask + RectOf(*creditsText).sizeDelta().y, 30);
    Show(fadeBG.Get(), true);
    SetAlpha(*fadeBG, 0);
    co_await Fade(*fadeBG, 1, 3);
    Show(starBG.Get(), false);
    co_await Fade(*endText, 0, 3);
    // Cleared first, so Terminate does not stop the routine it is being called from.
    mRoutine = {};
    Terminate();
}

// A new Ref member belongs in this list as well.
void StoryCreditsView::VisitReferences(Engine::ReferenceVisitor& visitor) {
    visitor.Visit(starBG, fadeBG, beginText, endText, creditsText, textMask, mainCanvas, tap);
}

} // namespace Talvorin
