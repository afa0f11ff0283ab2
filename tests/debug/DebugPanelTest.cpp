// The debug panel: its LOCK cycle and what each state shows, IGNORE DEFLOG, the order of the
// category buttons, fields following their category, the console's CLEAR and length, and the
// engine log arriving as console lines and counted warnings.

#include "debug/DebugPanel.h"
#include "debug/DebugPanelField.h"
#include "debug/DebugPanelViewport.h"

#include "tests/harness/HeadlessApp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Kestro;

namespace {

class DebugPanelTest : public ::testing::Test {
protected:
    Testing::HeadlessApp app;
    DebugPanel* panel = nullptr;
    DebugPanelViewport* view = nullptr;

    void SetUp() override {
        // Starting in Full fixes where the LOCK cycle begins, which the tests of the button rely
        // on.
        panel = &DebugPanel::Create(PanelState::Full);
        panel->showFPS = false;
        view = DebugPanelViewport::main();
        ASSERT_NE(view, nullptr);
    }
    // The slash makes this a path: the child is looked up inside "Controls", not directly under
    // the root.
    Engine::GameObject* Control(const char* name) const {
        return view->Root()->FindChild(std::string("Controls/") + name);
    }
    // Names come in child order, so a comparison with a list also checks how the area is sorted.
    std::vector<std::string> Names(Engine::RectTransform& area) const {
        std::vector<std::string> names;
        for (auto* child : area.gameObject().children())
            names.push_back(child->name());
        return names;
    }
    // A field's row carries the name of its parameter, so finding the child is enough to know that
    // it is shown.
    bool HasRow(const std::string& name) const { return view->fieldsRect->gameObject().FindChild(name) != nullptr; }
};

TEST_F(DebugPanelTest, RootDrawsOverEverything) {
    auto* root = view->Root();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "ViewportDebugPanel");
    EXPECT_EQ(root->GetComponent<Engine::Canvas>()->sortingOrder, 32767);
    EXPECT_EQ(root->parent(), &panel->gameObject());
    std::vector<std::string> controls;
    // The controls are compared as an ordered list, so adding or moving one means changing this
    // expectation too.
    for (auto* child : view->Root()->FindChild("Controls")->children())
        controls.push_back(child->name());
    EXPECT_EQ(controls, (std::vector<std::string>{"Lock", "Clear", "IgnoreDefLog", "ShowAll", "HideAll"}));
}

TEST_F(DebugPanelTest, LockStepsThroughEveryStateBackToFull) {
    struct Shown {
        PanelState state;
        bool clear, categories, fields, console, blocks;
        float alpha;
    };
    // The panel starts in Full, so the first entry is the state after one press and Full comes
    // last, closing the circle. Clear is offered in Full alone, fields are shown in Full and
    // Partial, and the console only in its own state. Closed hides all of these, fades the root to
    // half and lets taps pass.
    const Shown expected[] = {
        {PanelState::Partial, false, false, true, false, true, 1.0f},
        {PanelState::Console, false, false, false, true, true, 1.0f},
        {PanelState::Closed, false, false, false, false, false, 0.5f},
        {PanelState::Full, true, true, true, false, true, 1.0f},
    };
    auto* lock = Control("Lock")->GetComponent<Engine::Button>();
    // The presses build on each other, so the entries cannot be reordered or checked one by one.
    for (const Shown& s : expected) {
        lock->Press();
        // Names the state in each failure message, since the same checks run four times.
        SCOPED_TRACE(static_cast<int>(s.state));
        EXPECT_EQ(view->uiState, s.state);
        EXPECT_EQ(Control("Clear")->activeSelf(), s.clear);
        EXPECT_EQ(view->categoriesRect->gameObject().activeSelf(), s.categories);
        EXPECT_EQ(view->fieldsRect->gameObject().activeSelf(), s.fields);
        EXPECT_EQ(view->consoleRect->gameObject().activeSelf(), s.console);
        EXPECT_EQ(view->panelGroup->blocksRaycasts, s.blocks);
        EXPECT_FLOAT_EQ(view->rootGroup->alpha, s.alpha);
    }
}

TEST_F(DebugPanelTest, ClosedLetsATapThroughToTheGame) {
    // A canvas with an image across the whole screen stands in for the game, so a tap the panel
    // does not take has something to land on.
    auto* game = Engine::GameObject::Create("Game");
    game->AddComponent<Engine::RectTransform>().Stretch();
    game->AddComponent<Engine::Canvas>();
    auto* target = Engine::GameObject::Create("Target", game);
    target->AddComponent<Engine::RectTransform>().Stretch();
    target->AddComponent<Engine::Image>();
    DebugPanel::Log("Speed", "System", "1");
    app.StepFrames(3);
    // Heights count upwards from the bottom, which is why a point near the top edge is the screen
    // height minus 5.
    const Engine::Vector2 screen = Engine::Canvas::ScreenSize();
    // Just under the top edge, left of the controls: inside the panel's area.
    const Engine::Vector2 point{screen.x * 0.1f, screen.y - 5};
    // Hits are ordered from the top down, so the first one is what a tap would reach.
    auto hits = Engine::Canvas::RaycastAll(point);
    ASSERT_FALSE(hits.empty());
    EXPECT_TRUE(hits.front().gameObject->IsChildOf(*view->Root()));

    view->Lock(PanelState::Closed);
    // The same point is tested again after a frame; the panel is still there, half transparent,
    // but the game's image is now the first hit.
    app.StepFrames(1);
    hits = Engine::Canvas::RaycastAll(point);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().gameObject, target);
}

TEST_F(DebugPanelTest, IgnoreDefLogDropsErrorsAndWarningsAndTintsItsButton) {
    // The arguments are the name, the category and the value. Two entries use the categories that
    // the button filters, and the third is there to survive.
    DebugPanel::Log("Boom", "Error", "1");
    DebugPanel::Log("Careful", "Warning", "2");
    DebugPanel::Log("Speed", "System", "3");
    app.StepFrames(3);
    ASSERT_TRUE(view->categories.count("Error") && view->categories.count("Warning"));
    ASSERT_TRUE(HasRow("Boom"));

    Control("IgnoreDefLog")->GetComponent<Engine::Button>()->Press();
    app.StepFrames(3);
    EXPECT_TRUE(panel->ignoreDefLog);
    EXPECT_FALSE(view->categories.count("Error") || view->categories.count("Warning"));
    // The button also clears what was logged before it was pressed: both category buttons and
    // their rows are gone, and System is untouched.
    EXPECT_EQ(Names(*view->categoriesRect), (std::vector<std::string>{"System"}));
    EXPECT_FALSE(HasRow("Boom") || HasRow("Careful"));
    EXPECT_TRUE(HasRow("Speed"));
    // A green tint marks the filter as on; the second press brings back white at half opacity.
    const Engine::Color on = view->ignoreButtonImg->color();
    EXPECT_FLOAT_EQ(on.r, 0.4f);
    EXPECT_FLOAT_EQ(on.g, 1.0f);
    EXPECT_FLOAT_EQ(on.b, 0.6f);

    Control("IgnoreDefLog")->GetComponent<Engine::Button>()->Press();
    const Engine::Color off = view->ignoreButtonImg->color();
    EXPECT_FLOAT_EQ(off.r, 1.0f);
    EXPECT_FLOAT_EQ(off.g, 1.0f);
    EXPECT_FLOAT_EQ(off.b, 1.0f);
    EXPECT_FLOAT_EQ(off.a, 0.5f);
}

TEST_F(DebugPanelTest, CategoryButtonsAndFieldsKeepTheirOrder) {
    // Logged with Warning and System last, so their place at the front shows that they are sorted
    // ahead. Beta stays before Alpha, so the other categories follow the order of their first
    // entry, not the alphabet.
    for (const char* category : {"Beta", "Alpha", "System", "Warning"})
        DebugPanel::Log(std::string("f") + category, category, "1");
    // Logged without a category: it gets no button, and its row comes after those of all the
    // categories.
    DebugPanel::Log("loose", "1");
    app.StepFrames(3);
    EXPECT_EQ(Names(*view->categoriesRect), (std::vector<std::string>{"Warning", "System", "Beta", "Alpha"}));
    EXPECT_EQ(Names(*view->fieldsRect), (std::vector<std::string>{"fWarning", "fSystem", "fBeta", "fAlpha", "loose"}));
}

TEST_F(DebugPanelTest, AHiddenCategorysFieldGoesWithinTwoFramesAndComesBack) {
    DebugPanel::Log("Speed", "System", "3");
    app.StepFrames(2);
    ASSERT_TRUE(HasRow("Speed"));
    // The category's own button works as a switch; the state is kept in the panel's map and the
    // rows follow it over the next frames.
    view->categories["System"]->Press();
    EXPECT_FALSE(panel->categories["System"]);
    app.StepFrames(2);
    EXPECT_FALSE(HasRow("Speed"));
    view->categories["System"]->Press();
    // The row returns without a new entry being logged, so hiding a category does not discard its
    // values.
    app.StepFrames(2);
    ASSERT_TRUE(HasRow("Speed"));
    DebugPanel::Log("Speed", "System", "4");
    app.StepFrames(1);
    // Looked up only now, because hiding removed the earlier row object. The new one must still
    // take later values.
    auto* row = view->fieldsRect->gameObject().FindChild("Speed")->GetComponent<DebugPanelField>();
    EXPECT_EQ(row->valueT->text(), "4");
}

TEST_F(DebugPanelTest, ClearEmptiesTheConsoleBeforeNewLines) {
    // The console has to be visible for its lines to become rows; in other states they wait in the
    // panel.
    view->Lock(PanelState::Console);
    DebugPanel::LogConsole("old 1");
    DebugPanel::LogConsole("old 2");
    app.StepFrames(1);
    ASSERT_EQ(view->GetConsoleStringsSlow(), (std::vector<std::string>{"old 1", "old 2"}));
    // Clear is shown only in Full, so the state has to change before it can be pressed.
    view->Lock(PanelState::Full);
    Control("Clear")->GetComponent<Engine::Button>()->Press();
    // Logged after the press while the console is still hidden, so the clearing and the new line
    // are both pending when it opens. If the line were added first, it would be wiped out along
    // with the old ones.
    DebugPanel::LogConsole("new");
    view->Lock(PanelState::Console);
    app.StepFrames(1);
    EXPECT_EQ(view->GetConsoleStringsSlow(), (std::vector<std::string>{"new"}));
    // Row numbering starts again at zero after a clear.
    EXPECT_EQ(view->consoleContentRect->gameObject().GetChild(0)->name(), "item0");
}

TEST_F(DebugPanelTest, TheEngineLogReachesTheConsoleAndCountsWarnings) {
    view->Lock(PanelState::Console);
    Engine::Debug::LogWarning("Low <b>memory</b>");
    // The repeat is deliberate. The console keeps both lines, making three with "hello", while the
    // warnings share one parameter that counts them.
    Engine::Debug::LogWarning("Low <b>memory</b>");
    Engine::Debug::Log("hello");
    app.StepFrames(2);
    const auto lines = panel->GetConsoleStringsSlow();
    ASSERT_EQ(lines.size(), 3u);
    // Escaped: the tags stay text (read past the zero-width spaces that break them).
    std::string shown = Engine::RichText::Parse(lines[0]).PlainText();
    // Each pass removes one zero-width space, using its length in bytes, and searches again until
    // none is left.
    for (auto at = shown.find("\u200B"); at != std::string::npos; at = shown.find("\u200B"))
        shown.erase(at, std::string("\u200B").size());
    EXPECT_EQ(shown, "Low <b>memory</b>");
    // The parameter is keyed by the raw message, without the escaping that the console line gets.
    ASSERT_TRUE(panel->parameters.count("Low <b>memory</b>"));
    EXPECT_EQ(panel->parameters["Low <b>memory</b>"].value, "2");
    EXPECT_EQ(panel->parameters["Low <b>memory</b>"].category, "Warning");

    const std::string longLine(60, 'x');
    Engine::Debug::LogError(longLine);
    app.StepFrames(1);
    // Names are cut to 48 characters, so the message of 60 is found under its first 48.
    EXPECT_TRUE(panel->parameters.count(std::string(48, 'x')));
}

TEST_F(DebugPanelTest, TheConsoleKeepsItsLastFiveHundredRows) {
    view->Lock(PanelState::Console);
    // All 700 lines arrive before a single frame runs, so the limit is tested on a burst and then
    // with one line more.
    for (int i = 0; i < 700; ++i)
        DebugPanel::LogConsole("line " + std::to_string(i));
    app.StepFrames(1);
    DebugPanel::LogConsole("last");
    app.StepFrames(1);
    const auto lines = view->GetConsoleStringsSlow();
    ASSERT_EQ(lines.size(), DebugPanelViewport::kConsoleRows);
    EXPECT_EQ(lines.front(), "line 201");
    EXPECT_EQ(lines.back(), "last");

    // Hidden, the console's lines wait, but never more than it would keep.
    view->Lock(PanelState::Full);
    // No frame is stepped here, so the waiting list has to be trimmed by the logging calls
    // themselves.
    for (int i = 0; i < 5000; ++i)
        DebugPanel::LogConsole("waiting " + std::to_string(i));
    // The list may run past kConsoleLines for a while but has to stay below twice that number, and
    // the newest line must always survive the trimming.
    EXPECT_LT(panel->consoleMessages.size(), 2 * DebugPanel::kConsoleLines);
    EXPECT_EQ(panel->consoleMessages.back(), "waiting 4999");
}

} // namespace
