#include <gtest/gtest.h>

#include "boardgame/BoardGameEncounterPreview.h"
#include "core/localization/LocalizationManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "tests/boardgame/BoardGameScreenFixture.h"

using namespace Talvorin;

namespace {

class BoardGameEncounterPreviewTest : public BoardGameTesting::ScreenFixture<> {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        auto* object = Engine::GameObject::Create("@Localization");
        auto& loc = object->AddComponent<LocalizationManager>();
        loc.localizationSettings.sheets.push_back({"BoardGame", R"({
            "qv.day.Kesh": {"en-us": "Stay a while?"}, "qv.night.win.Kesh": {"en-us": "Bold!"},
            "qv.sivvel.dialogue": {"en-us": "Hee hee!"}, "qv.meet.Kesh": {"en-us": "Again?"},
            "qv.meet.Corvan": {"en-us": "You?"}})",
                                                   DataBase::BoardGame});
        loc.Setup();
    }
    BoardGameEncounterPreview preview;
};

constexpr int kKesh = 1, kCorvan = 2, kSivvel = 4;

TEST_F(BoardGameEncounterPreviewTest, LinesComeFromTheTextsAndAMissingOneIsNone) {
    auto day = preview.DayLine(kKesh, 3, false);
    ASSERT_TRUE(day);
    EXPECT_EQ(day->text, "Stay a while?");
    EXPECT_EQ(day->speaker, preview.Avatar(kKesh));
    ASSERT_EQ(day->sprites.size(), 1u);
    EXPECT_EQ(day->sprites[0], "Assets/Art/Portraits/Kesh/Kesh_Happy.png");
    EXPECT_EQ(preview.NightLine(0, kKesh, true)->text, "Bold!");
    EXPECT_FALSE(preview.NightLine(0, kKesh, false)) << "no lose line in this sheet";
    EXPECT_FALSE(preview.NightLine(3, kKesh, true)) << "three night texts";
    EXPECT_FALSE(preview.NightLine(0, kSivvel, true)) << "the familiar has no night line";
    EXPECT_EQ(preview.FamiliarLine("dialogue", 3, false)->sprites[0], "Assets/Art/BoardGame/SivvelPortrait.png");
    EXPECT_FALSE(preview.DayLine(0, 3, false));
    EXPECT_FALSE(preview.DayLine(9, 3, false));
    auto meeting = preview.MeetingText(3, false, kKesh, kCorvan);
    ASSERT_TRUE(meeting);
    EXPECT_EQ(meeting->npc1.text, "Again?");
    EXPECT_EQ(meeting->npc2.text, "You?");
    EXPECT_TRUE(preview.HasBackground(3, true));
    EXPECT_FALSE(preview.HasBackground(-1, false));
}

TEST_F(BoardGameEncounterPreviewTest, AScenePlaysInOrderASayWaitsForItsTapAndTheFadeOutClearsTheStage) {
    std::vector<std::string> steps;
    preview.FadeView(3, false, true, [&] { steps.push_back("in"); });
    preview.Show(11, {"Assets/Art/Portraits/Kesh/Kesh_Happy.png"}, IEncounterPreview::Spot::OffRight,
                 IEncounterPreview::Spot::Middle, false, [&] {
                     steps.push_back("shown");
                     preview.Say("Stay a while?", [&] { steps.push_back("said"); });
                 });
    ASSERT_TRUE(app->RunUntil([&] { return steps.size() == 2; }, 120));
    ASSERT_NE(preview.Portrait(11), nullptr);
    EXPECT_EQ(steps, (std::vector<std::string>{"shown", "in"})) << "the slide (0.3 s) runs with the fade (0.5 s)";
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
    app->StepFrames(1);
    EXPECT_EQ(preview.Root(), nullptr) << "the faded-out stage is gone";
}

} // namespace
