/*
 * Checks the encounter preview in two ways: the lines and pictures it looks up, and the timing of
 * a scene it stages. Small texts for a single place are handed to the preview first, so a missing
 * line can be told from an authored one. Scene steps report through callbacks that add a word to a
 * list, and the order of that list is what the second test compares.
 */
#include <gtest/gtest.h>

#include "boardgame/BoardGameEncounterContent.h"
#include "boardgame/BoardGameEncounterPreview.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "tests/boardgame/BoardGameScreenFixture.h"

using namespace Talvorin;

namespace {

class BoardGameEncounterPreviewTest : public BoardGameTesting::ScreenFixture<> {
protected:
    // Only place 3 has lines and a picture, and that picture is for the day. Place 4 therefore
    // serves below as the place where nothing is found.
    void SetUp() override {
        ScreenFixture::SetUp();
        auto content = std::make_shared<BoardGameEncounterContent>();
        content->text = BoardGameText::Read(R"({
          "dayEncounterText": {"locations": [{"place": 3, "keshDefault": {"body": 1, "head": 5, "text": "Stay a while?"}}]},
          "sivvelEncounterText": {"dialogue": {"speaker": 9, "text": "Hee hee!"}},
          "nightEncounterText": [{"keshWin": {"speaker": 6, "text": "Bold!"}}],
          "npcEncounterText": [{"location": 3, "npc1": {"speaker": 7, "text": "You?"},
                                "npc2": {"speaker": 6, "text": "Again?"}}]})");
        content->places = BoardGameLocationData::Read(
            R"({"locations": [{"place": 3, "dayBackground": {"mName": "Assets/Art/BoardGame/Places/KeshsSanctuary_Day.png"}}]})");
        preview.UseContent(content);
    }
    BoardGameEncounterPreview preview;
};

// Character numbers as the preview takes them. They differ from the speaker numbers in the texts
// above, where Kesh is 6 and Corvan 7, so the two must not be mixed.
constexpr int kKesh = 1, kCorvan = 2, kSivvel = 4;

TEST_F(BoardGameEncounterPreviewTest, LinesComeFromTheTextsAndAMissingOneIsNone) {
    auto day = preview.DayLine(kKesh, 3, false);
    ASSERT_TRUE(day);
    EXPECT_EQ(day->text, "Stay a while?");
    EXPECT_EQ(day->speaker, preview.Avatar(kKesh));
    EXPECT_EQ(day->head, "5");
    ASSERT_EQ(day->sprites.size(), 1u) << "without portrait parts, the plain portrait";
    EXPECT_EQ(day->sprites[0], "Assets/Art/Portraits/Kesh/Kesh_Happy.png");
    EXPECT_EQ(preview.DayLine(kKesh, 3, true)->text, "Stay a while?") << "the night takes the day's line";
    EXPECT_FALSE(preview.DayLine(kKesh, 4, false)) << "no line at that place";
    EXPECT_EQ(preview.NightLine(0, kKesh, true)->text, "Bold!");
    // A line of a known character that the texts leave out comes back present but empty, whereas
    // an unknown night index or the familiar gives no line at all.
    EXPECT_EQ(preview.NightLine(0, kKesh, false)->text, "") << "an unauthored line says nothing";
    EXPECT_FALSE(preview.NightLine(1, kKesh, true)) << "one night text";
    EXPECT_FALSE(preview.NightLine(0, kSivvel, true)) << "the familiar has no night line";
    EXPECT_EQ(preview.FamiliarLine("dialogue", 3, false)->sprites[0], "Assets/Art/BoardGame/SivvelPortrait.png");
    EXPECT_FALSE(preview.DayLine(0, 3, false));
    EXPECT_FALSE(preview.DayLine(9, 3, false));
    // The texts list Corvan first, yet the pair is asked for with Kesh first. The match ignores
    // the order, but npc1 and npc2 keep their authored places.
    auto meeting = preview.MeetingText(3, true, kKesh, kCorvan);
    ASSERT_TRUE(meeting) << "either order, the day's by night";
    EXPECT_EQ(meeting->npc1.text, "You?");
    EXPECT_EQ(meeting->npc2.text, "Again?");
    EXPECT_FALSE(preview.MeetingText(4, false, kKesh, kCorvan));
    EXPECT_TRUE(preview.HasBackground(3, true));
    EXPECT_FALSE(preview.HasBackground(4, false));
}

TEST_F(BoardGameEncounterPreviewTest, AScenePlaysInOrderASayWaitsForItsTapAndTheFadeOutClearsTheStage) {
    std::vector<std::string> steps;
    preview.FadeView(3, false, true, [&] { steps.push_back("in"); });
    // Started without waiting for the fade, so the two run side by side and the shorter slide
    // reports first.
    preview.Show(11, {"Assets/Art/Portraits/Kesh/Kesh_Happy.png"}, IEncounterPreview::Spot::OffRight,
                 IEncounterPreview::Spot::Middle, false, [&] {
                     steps.push_back("shown");
                     preview.Say("Stay a while?", [&] { steps.push_back("said"); });
                 });
    ASSERT_TRUE(app->RunUntil([&] { return steps.size() == 2; }, 120));
    ASSERT_NE(preview.Portrait(11), nullptr);
    EXPECT_EQ(steps, (std::vector<std::string>{"shown", "in"})) << "the slide (0.3 s) runs with the fade (0.5 s)";
    // Without a tap no number of frames may finish the line, so the last step is still the fade.
    app->StepFrames(60);
    EXPECT_EQ(steps.back(), "in") << "a line waits for the tap";
    ASSERT_NE(preview.ContinueButton(), nullptr);
    preview.ContinueButton()->Press();
    EXPECT_EQ(steps.back(), "said");
    preview.Hide(11, IEncounterPreview::Spot::OffRight, [&] { steps.push_back("hidden"); });
    ASSERT_TRUE(app->RunUntil([&] { return steps.back() == "hidden"; }, 120));
    EXPECT_EQ(preview.Portrait(11), nullptr);
    preview.FadeView(3, false, false, [&] { steps.push_back("out"); });
    ASSERT_TRUE(app->RunUntil([&] { return steps.back() == "out"; }, 120));
    // The callback of the fade comes before the stage is removed, so one more frame is needed.
    app->StepFrames(1);
    EXPECT_EQ(preview.Root(), nullptr) << "the faded-out stage is gone";
}

} // namespace
