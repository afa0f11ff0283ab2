// Text variations: one element of each "[a|b]" section per showing, in lines and choices.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "narrative/Flowchart.h"
#include "narrative/MenuDialog.h"
#include "narrative/NarrativeLog.h"
#include "narrative/SayDialog.h"
#include "narrative/TextVariationHandler.h"
#include "narrative/Writer.h"
#include "tests/harness/HeadlessApp.h"
#include "tests/narrative/StoryTestScene.h"

namespace {

using Tessel::TextVariationHandler;

class TextVariationTest : public ::testing::Test {
protected:
    Testing::HeadlessApp app;
};

TEST_F(TextVariationTest, EachPrefixShowsItsElementsInItsOrderAndCountsAreKeptPerTextAndSection) {
    struct Case {
        const char* text;
        std::vector<const char*> shown; // successive showings
    };
    // Without a prefix the last element repeats, & starts over and ! shows nothing once used up.
    // In "[&x[1|2]|y]" the inner section advances just when x is shown, hence x1, y, x2, y. In
    // "[a|b] and [c|d|e]" the sections count separately, so b stays while d moves on to e. A
    // section without its closing bracket stays as written.
    const Case cases[] = {
        {"[a|b|c]", {"a", "b", "c", "c"}},
        {"[&a|b|c]", {"a", "b", "c", "a"}},
        {"[!a|b]", {"a", "b", "", ""}},
        {"Say [hi|bye]!", {"Say hi!", "Say bye!", "Say bye!"}},
        {"[a|b] and [c|d|e]", {"a and c", "b and d", "b and e"}},
        {"[&x[1|2]|y]", {"x1", "y", "x2", "y"}},
        {"[solo]", {"solo", "solo"}},
        {"[a|]", {"a", ""}},
        {"open [a|b", {"open [a|b", "open [a|b"}},
        {"no sections", {"no sections"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        for (const char* shown : c.shown)
            EXPECT_EQ(TextVariationHandler::SelectVariations(c.text), shown);
    }
    // "[a|b|c]" had stuck at "c" in the first case, so getting "a" again shows that the counts
    // were cleared.
    TextVariationHandler::ClearHistory();
    EXPECT_EQ(TextVariationHandler::SelectVariations("[a|b|c]"), "a");
}

TEST_F(TextVariationTest, ARandomSectionPicksEveryElementAndNothingElse) {
    std::set<std::string> seen;
    // With even picks, the chance that 300 draws miss one of the three elements is under 10^-50,
    // so bad luck will not fail the test.
    for (int i = 0; i < 300; ++i)
        seen.insert(TextVariationHandler::SelectVariations("[~a|b|c]"));
    EXPECT_EQ(seen, (std::set<std::string>{"a", "b", "c"}));
}

TEST_F(TextVariationTest, LinesAndChoicesShowOneVariationAndTheLogKeepsWhatWasShown) {
    // Both lines have the same text and so share one count: the second goes on to "Hello".
    Tessel::SceneObjects objects = StoryTest::Build(StoryTest::SceneText(R"([
      {"itemId": 1, "blockName": "Start", "handler": {"type": "GameStarted", "waitForFrames": 0}, "commands": [
        {"itemId": 2, "type": "Say", "storyText": "[Hi|Hello] there"},
        {"itemId": 3, "type": "Say", "storyText": "[Hi|Hello] there"},
        {"itemId": 4, "type": "Menu", "text": "[&Go|Run]", "targetBlock": "B"}]},
      {"itemId": 20, "blockName": "B", "commands": []}])"));
    auto& say = *Tessel::SayDialog::GetSayDialog();
    std::vector<std::string> lines;
    // Steps a frame at a time until the menu has options, with 600 frames as the limit so that a
    // stuck story fails instead of hanging.
    for (int frame = 0; frame < 600 && Tessel::MenuDialog::GetMenuDialog()->Options().empty(); ++frame) {
        app.StepFrames(1);
        if (say.writer.IsWaitingForInput()) {
            // The line is read before NextLine, which moves the story on from it.
            lines.push_back(say.StoryText());
            say.NextLine();
        }
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"Hi there", "Hello there"}));
    ASSERT_EQ(Tessel::MenuDialog::GetMenuDialog()->Options().size(), 1u);
    EXPECT_EQ(Tessel::MenuDialog::GetMenuDialog()->Options()[0].text, "Go");
    ASSERT_TRUE(Tessel::MenuDialog::GetMenuDialog()->Pick(0));
    EXPECT_EQ(Tessel::NarrativeLog::Instance().GetPrettyHistory(), "\n Hi there\n\nHello there\n\n> Go\n\n");
}

} // namespace
