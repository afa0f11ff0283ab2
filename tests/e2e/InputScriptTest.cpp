// Reading input scripts: every step, comments, and the line a fault is on.
#include "InputScript.h"

#include <gtest/gtest.h>

namespace Talvorin {
namespace {

using Kind = InputStep::Kind;

// Feeds script text to InputScript::Parse and checks the steps or the error it hands back. Good
// text gives one step per command in script order, each with its kind, its argument and its source
// line. Faulty text returns false with a message naming the line, and the caller's vector is left
// untouched.
TEST(InputScriptTest, ReadsEveryStepAndSkipsComments) {
    const char* text = "# open the dailies\n"
                       "tap Dailies   # the tab\n"
                       "\n"
                       "tap Canvas/Dialog/Ok\n"
                       "tap Play Button\n"
                       "tap 540 1800.5\r\n"
                       "wait 1.5\n"
                       "  back\n"
                       "pause\n"
                       "resume\n"
                       "screenshot shots/dailies.png\n"
                       "quit\n";
    std::vector<InputStep> steps;
    std::string error;
    ASSERT_TRUE(InputScript::Parse(text, steps, error)) << error;
    ASSERT_EQ(steps.size(), 10u);
    EXPECT_EQ(steps[0].kind, Kind::TapName);
    EXPECT_EQ(steps[0].text, "Dailies");
    EXPECT_EQ(steps[0].line, 2);
    EXPECT_EQ(steps[1].text, "Canvas/Dialog/Ok");
    EXPECT_EQ(steps[2].text, "Play Button"); // names may hold spaces
    // Two numbers after tap make a point instead of a name, and the carriage return ending that
    // line must not spoil the second number.
    EXPECT_EQ(steps[3].kind, Kind::TapPoint);
    EXPECT_FLOAT_EQ(steps[3].x, 540);
    EXPECT_FLOAT_EQ(steps[3].y, 1800.5f);
    EXPECT_EQ(steps[4].kind, Kind::Wait);
    EXPECT_DOUBLE_EQ(steps[4].seconds, 1.5);
    EXPECT_EQ(steps[5].kind, Kind::Back);
    EXPECT_EQ(steps[6].kind, Kind::Pause);
    EXPECT_EQ(steps[7].kind, Kind::Resume);
    EXPECT_EQ(steps[8].kind, Kind::Screenshot);
    EXPECT_EQ(steps[8].text, "shots/dailies.png");
    EXPECT_EQ(steps[9].kind, Kind::Quit);
    EXPECT_EQ(steps[9].line, 12);
}

TEST(InputScriptTest, AFaultNamesItsLineAndKeepsNoSteps) {
    // Each message is matched as a part of the error, so its ending may vary. Words are
    // case-sensitive, and a negative or non-numeric wait is refused like a missing one.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"tap A\njump\n", "input line 2: unknown step 'jump'"},
        {"tap\n", "input line 1: tap needs"},
        {"# x\nwait\n", "input line 2: wait needs"},
        {"wait -1\n", "input line 1: wait needs"},
        {"wait soon\n", "input line 1: wait needs"},
        {"screenshot\n", "input line 1: screenshot needs"},
        {"back now\n", "input line 1: back takes nothing"},
        {"Tap A\n", "input line 1: unknown step 'Tap'"},
    };
    for (const auto& [text, mention] : cases) {
        // Starting with one step exposes both mistakes: clearing the vector would leave 0, and
        // keeping "tap A" from the first case would leave 2.
        std::vector<InputStep> steps{InputStep{}};
        std::string error;
        EXPECT_FALSE(InputScript::Parse(text, steps, error)) << text;
        EXPECT_NE(error.find(mention), std::string::npos) << "\"" << error << "\" lacks " << mention;
        EXPECT_EQ(steps.size(), 1u) << "the caller's steps stay as they were";
    }
}

} // namespace
} // namespace Talvorin
