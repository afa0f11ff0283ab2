/*
 * Checks the toggle group's rules on their own, then the accordion built on such toggles. The
 * group decides whether a change is accepted and the toggle's listener hears the outcome, so the
 * tests compare logs of reported values as well as final states. The accordion tests fill a list,
 * call Setup, and step frames of a headless app, because set-up finishes and animations advance
 * only as frames pass. The logs are written by listeners that hold references into vectors, which
 * must therefore keep their size.
 */
#include "ui/Accordion.h"
#include "core/app/UITemplateKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "tests/harness/HeadlessApp.h"
#include "ui/AccordionBuilder.h"
#include "ui/AccordionItem.h"
#include "ui/AccordionItemHeader.h"
#include "ui/ScrollRectExtensions.h"
#include "ui/SuperToggle.h"
#include "ui/SuperToggleGroup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

using namespace Talvorin;

namespace {

Engine::GameObject& MakeCanvas() {
    auto* root = Engine::GameObject::Create("Canvas");
    root->AddComponent<Engine::RectTransform>();
    root->AddComponent<Engine::Canvas>();
    return *root;
}

// A group with its toggles, where calls[i] lists in order the values that toggle i reported.
struct Toggles {
    SuperToggleGroup* group = nullptr;
    std::vector<SuperToggle*> toggles;
    std::vector<std::vector<bool>> calls;
};

// The listeners refer to elements of t.calls. Returning t moves or elides the vector, which keeps
// its elements in place; a copy would leave the listeners writing to the old one.
Toggles MakeToggles(int count, bool multipleOn, int maxOn, bool switchOff) {
    Toggles t;
    auto* owner = Engine::GameObject::Create("Group");
    t.group = &owner->AddComponent<SuperToggleGroup>();
    t.group->SetAllowMultipleOn(multipleOn);
    t.group->SetMaxAllowedOn(maxOn);
    t.group->SetAllowSwitchOff(switchOff);
    // Sized before the first listener is added, since growing it later could move the logs they
    // refer to.
    t.calls.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        auto& toggle = Engine::GameObject::Create("T" + std::to_string(i), owner)->AddComponent<SuperToggle>();
        // Joining the group comes before listening, so the logs start with the changes the test
        // makes.
        toggle.SetSuperGroup(t.group);
        auto& log = t.calls[static_cast<std::size_t>(i)];
        toggle.onValueChanged.AddListener([&log](bool on) { log.push_back(on); });
        t.toggles.push_back(&toggle);
    }
    return t;
}

} // namespace

TEST(SuperToggleGroupTest, CapsOneOnAndSwitchOffRules) {
    Testing::HeadlessApp app;
    {
        // Capped at one, multi-on: a second turn-on is refused and reports off.
        auto t = MakeToggles(2, true, 1, true);
        t.toggles[0]->SetIsOn(true);
        t.toggles[1]->SetIsOn(true);
        EXPECT_TRUE(t.toggles[0]->isOn());
        EXPECT_FALSE(t.toggles[1]->isOn());
        // The refused toggle still reports, so a control that already shows itself as on is told
        // to go back to off.
        EXPECT_EQ(t.calls[1], std::vector<bool>{false});
    }
    {
        // Single-on: B on turns A off.
        auto t = MakeToggles(2, false, -1, false);
        t.toggles[0]->SetIsOn(true);
        t.toggles[1]->SetIsOn(true);
        EXPECT_FALSE(t.toggles[0]->isOn());
        EXPECT_TRUE(t.toggles[1]->isOn());
        EXPECT_EQ(t.calls[0], (std::vector<bool>{true, false}));
    }
    {
        // The only one on, no switch-off: stays on and says so.
        auto t = MakeToggles(2, false, -1, false);
        t.toggles[0]->SetIsOn(true);
        t.toggles[0]->SetIsOn(false);
        EXPECT_TRUE(t.toggles[0]->isOn());
        // The refused switch-off reports true a second time, though the state never changed for
        // good.
        EXPECT_EQ(t.calls[0], (std::vector<bool>{true, true}));
        // Clearing the whole group gets past the rule that one must stay on, and leaves the rule
        // itself as it was.
        t.group->SetAllTogglesOff();
        EXPECT_FALSE(t.group->AnyTogglesOn());
        EXPECT_FALSE(t.group->allowSwitchOff());
    }
    {
        // Multi-on capped at two: the third is refused; clicking flips.
        auto t = MakeToggles(4, true, 2, true);
        Engine::PointerEventData click;
        // The first two clicks take the two places; the clicks on the third and fourth toggles
        // leave the count at 2.
        for (auto* toggle : t.toggles) {
            toggle->OnPointerClick(click);
        }
        EXPECT_EQ(t.group->ActiveToggleCount(), 2);
        EXPECT_FALSE(t.toggles[2]->isOn());
    }
}

TEST(SuperToggleGroupTest, ForeignToggleIsAnArgumentError) {
    Testing::HeadlessApp app;
    auto t = MakeToggles(1, false, -1, true);
    auto& stranger = Engine::GameObject::Create("Stranger")->AddComponent<SuperToggle>();
    // The stranger was never given this group, so the group throws instead of counting it as a
    // member.
    EXPECT_THROW(t.group->NotifyToggleOn(stranger), std::invalid_argument);
    // Disabled toggles leave the group.
    t.toggles[0]->SetEnabled(false);
    EXPECT_TRUE(t.group->AllToggles().empty());
}

// Members are built in the order they are declared and destroyed in reverse: the app comes before
// the objects made in it, and the canvas before the accordion placed on it. The toggles vector has
// its three logs from the start, so the references taken in Fill stay valid.
class AccordionTest : public ::testing::Test {
protected:
    Testing::HeadlessApp app;
    Engine::GameObject& canvas = MakeCanvas();
    Accordion& accordion = AccordionBuilder::MakeList(canvas, {800, 1000});
    std::vector<std::vector<bool>> toggles = std::vector<std::vector<bool>>(3);

    // Adds three entries with headers 120 high and must run before Setup. An openIndex of -1
    // matches no entry, so all start closed. Switching off is allowed so that a test can close the
    // open entry without opening another.
    void Fill(float bodyHeight, int openIndex) {
        const char* names[] = {"One", "Two", "Three"};
        for (int i = 0; i < 3; ++i) {
            AccordionEntry entry = AccordionBuilder::MakeEntry(accordion, names[i], 120, bodyHeight);
            entry.isOpen = i == openIndex;
            auto& log = toggles[static_cast<std::size_t>(i)];
            entry.onToggle = [&log](bool on) { log.push_back(on); };
            accordion.AddEntry(std::move(entry));
        }
        accordion.toggleGroup->SetAllowSwitchOff(true);
    }
    // Neither this nor Toggle checks its index; both need the entries from Fill and fail to find
    // any after Reset.
    AccordionItem& Item(int i) { return *accordion.items[static_cast<std::size_t>(i)].item; }
    SuperToggle& Toggle(int i) { return *accordion.items[static_cast<std::size_t>(i)].header->GetToggle(); }
};

TEST_F(AccordionTest, OpenEntriesAreOpenRightAfterSetupWithoutScrolling) {
    Fill(600, 1);
    bool done = false;
    accordion.Setup([&] { done = true; });
    float before = accordion.scrollRect->verticalNormalizedPosition();
    // Read before any frame runs: the open body already has its full height instead of growing
    // from 0.
    EXPECT_EQ(Item(1).GetPreferredHeight(), 600.0f);
    EXPECT_EQ(Item(0).GetPreferredHeight(), 0.0f);
    // Setup reports the starting state to every entry, false for a closed one as well as true for
    // the open one.
    EXPECT_EQ(toggles[1], std::vector<bool>{true});
    EXPECT_EQ(toggles[0], std::vector<bool>{false});
    // The callback and IsSetup wait for later frames, although the heights are already in place.
    EXPECT_FALSE(accordion.IsSetup());
    app.StepFrames(2);
    EXPECT_TRUE(done);
    EXPECT_TRUE(accordion.IsSetup());
    EXPECT_EQ(accordion.scrollRect->verticalNormalizedPosition(), before);
}

TEST_F(AccordionTest, SecondSetupIsLoggedAndListensOnce) {
    Fill(600, -1);
    accordion.Setup({});
    accordion.Setup({});
    EXPECT_EQ(app.Logs().Count(Engine::LogType::Error, "Accordion is already setup!!!"), 1);
    app.StepFrames(2);
    // Drops what Setup itself reported. After that a single true proves there is one listener; a
    // second Setup that subscribed again would give two.
    toggles[2].clear();
    Toggle(2).SetIsOn(true);
    EXPECT_EQ(toggles[2], std::vector<bool>{true});
}

TEST_F(AccordionTest, TogglingAnimatesOpenAndClosed) {
    Fill(600, -1);
    accordion.Setup({});
    Toggle(0).SetIsOn(true); // before the frame after set-up: no animation
    EXPECT_EQ(Item(0).GetPreferredHeight(), 0.0f);
    app.StepFrames(2);
    Toggle(2).SetIsOn(true);
    // Five frames land in the middle of the animation, where the height must lie strictly between
    // 0 and 600; 40 more are enough to finish it.
    app.StepFrames(5);
    EXPECT_GT(Item(2).GetPreferredHeight(), 0.0f);
    EXPECT_LT(Item(2).GetPreferredHeight(), 600.0f);
    app.StepFrames(40);
    EXPECT_FLOAT_EQ(Item(2).GetPreferredHeight(), 600.0f);
    Toggle(2).SetIsOn(false);
    app.StepFrames(40);
    EXPECT_FLOAT_EQ(Item(2).GetPreferredHeight(), 0.0f);
}

TEST_F(AccordionTest, EmptyAndDegenerateCases) {
    EXPECT_EQ(accordion.FirstEntry(), nullptr);
    // Equal lengths of 1000 leave a scroll range of 0, where a plain division would give no usable
    // number. The expected answer is 1, the top.
    float p = Accordion::GetScrollPositionFromDist(50, 1000, 1000);
    EXPECT_FALSE(std::isnan(p));
    EXPECT_EQ(p, 1.0f);

    // Content shorter than the viewport: scrolling an item keeps the position in range.
    Fill(100, -1);
    accordion.Setup({});
    app.StepFrames(2);
    auto& scroll = *accordion.scrollRect;
    float before = scroll.verticalNormalizedPosition();
    ScrollRectExtensions::ScrollItemV(scroll, *accordion.items[2].header->GetBody(),
                                      ScrollRectHelpers::ScrollDestination::ScrollToTop);
    EXPECT_EQ(scroll.verticalNormalizedPosition(), before);
    // An index far beyond the three entries must leave the position alone.
    ScrollRectExtensions::ScrollItemV(scroll, 99, ScrollRectHelpers::ScrollDestination::ScrollToTop);
    EXPECT_EQ(scroll.verticalNormalizedPosition(), before);
}

TEST_F(AccordionTest, ResetEmptiesAndAllowsAFreshSetup) {
    Fill(300, 0);
    accordion.Setup({});
    app.StepFrames(2);
    accordion.Reset(true);
    EXPECT_TRUE(accordion.items.empty());
    EXPECT_FALSE(accordion.IsSetup());
    // Checked without running a frame, so the children have to be detached at once and not only
    // marked for destruction.
    EXPECT_EQ(accordion.gameObject().childCount(), 0);
    // After Reset this counts as a first Setup, so the error for a repeated one must not appear,
    // even with an empty list.
    accordion.Setup({});
    EXPECT_EQ(app.Logs().Count(Engine::LogType::Error), 0);
}

TEST_F(AccordionTest, OpeningScrollsItsHeaderUpUnlessAlreadyThere) {
    Fill(600, 0);
    accordion.Setup({});
    app.StepFrames(2);
    // The first header is already at the top, so no tween may start for it.
    accordion.AnimateToTop(*accordion.items[0].header, 0.3f);
    // The scroll tween is looked up by the accordion as its target; the cast passes the address of
    // its Engine::Object base.
    EXPECT_FALSE(Engine::Tweens::IsTweening(static_cast<const Engine::Object*>(&accordion)));
    Toggle(2).SetIsOn(true);
    EXPECT_TRUE(Engine::Tweens::IsTweening(static_cast<const Engine::Object*>(&accordion)));
    app.StepFrames(40);
    EXPECT_FLOAT_EQ(Item(0).GetPreferredHeight(), 0.0f); // single-on: One closed as Three opened
    // Position 1 is the top of the list, so a smaller value shows that it scrolled down towards
    // the third header.
    EXPECT_LT(accordion.scrollRect->verticalNormalizedPosition(), 1.0f);
}
