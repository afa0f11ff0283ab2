// A chapter records its resume point at every block start and a new run picks it up there.
#include <gtest/gtest.h>

#include "core/app/AppTuningData.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "narrative/Character.h"
#include "narrative/Flowchart.h"
#include "narrative/MenuDialog.h"
#include "narrative/NarrativeInstaller.h"
#include "narrative/SayDialog.h"
#include "narrative/Stage.h"
#include "save/AppSaveFileManager.h"
#include "save/IPlayFabSaveData.h"
#include "save/SaveFileManager.h"
#include "save/SaveServices.h"
#include "tests/harness/HeadlessApp.h"
#include "tests/narrative/StoryTestScene.h"
#include "ui/ImageGroup.h"

namespace {

using Talvorin::SaveFileManager;

// Accepts every save request and counts the story uploads alone, so a test can tell how many of
// them one step of the story causes.
class CountingUploads : public Talvorin::IPlayFabSaveData {
public:
    bool CanProcessSaveRequest() const override { return true; }
    void RequestSaveAppData(bool) override {}
    void RequestSaveStoryData(bool) override { ++storyUploads; }
    int storyUploads = 0;
};

// "Start"(1): a portrait (5, replayable), a line (6) and a choice (7) leading to "B"(20).
const std::string kBlocks = R"([
  {"itemId": 1, "blockName": "Start", "handler": {"type": "GameStarted"}, "commands": [
    {"itemId": 5, "type": "Portrait", "character": "Kesh", "portraits": ["Happy"], "toPosition": "Right",
     "display": "Show"},
    {"itemId": 6, "type": "Say", "storyText": "Hello"},
    {"itemId": 7, "type": "Menu", "text": "On", "targetBlock": "B"}]},
  {"itemId": 20, "blockName": "B", "commands": [{"itemId": 21, "type": "Say", "storyText": "In B"}]}])";

class StoryResumeTest : public ::testing::Test {
protected:
    // One process of the game: the same records, a fresh engine.
    void Run(const std::string& blocks, const std::function<void()>& play) {
        // The app lives as long as this call, while story, appSave and uploads belong to the
        // fixture. What one run records is therefore still there when the next run starts with a
        // new engine.
        Testing::HeadlessApp app;
        // The service is lent a fixture member and must not own it; the loan ends after play().
        Talvorin::SaveServices::SaveData().SetBorrowed(uploads);
        Tessel::NarrativeInstaller::Install([this] { return &story; }, [this] { return &appSave; });
        objects = StoryTest::Build(StoryTest::SceneText(blocks));
        // Set before play() steps the first frame, because the very first block start must already
        // be recorded.
        objects.flowchart->SetAutoProgress(true);
        this->app = &app;
        play();
        // A failed ASSERT inside play returns from that lambda alone, so these two resets still
        // run and no pointer to the finished app stays behind.
        Talvorin::SaveServices::SaveData().Set(nullptr);
        this->app = nullptr;
    }
    // Looked up again on each call and dereferenced unchecked, so a current slot has to exist.
    Talvorin::SaveFileData& Slot() { return *story.GetCurrSlotSaveData(); }
    // Works inside play() alone, since app is null outside it. The extra frame gives the flowchart
    // time to reach the command after the line.
    void TapLine() {
        Tessel::SayDialog::GetSayDialog()->NextLine();
        app->StepFrames(1);
    }

    SaveFileManager story;
    Talvorin::AppTuningData tuning;
    Talvorin::AppSaveFileManager appSave{tuning};
    CountingUploads uploads;
    Tessel::SceneObjects objects;
    Testing::HeadlessApp* app = nullptr;
};

TEST_F(StoryResumeTest, ABlockStartRecordsTheResumePointAndANewRunReplaysAndContinuesThere) {
    Run(kBlocks, [&] {
        app->StepFrames(1);
        EXPECT_EQ(Slot().mBlockId, 1);
        // The list is empty because the record is taken at the block's start, before its own
        // command 5 can count as done.
        EXPECT_TRUE(Slot().mCommandIds.empty());
        app->RunUntil([] { return Tessel::SayDialog::GetSayDialog()->writer.IsWaitingForInput(); });
        TapLine();
        // Taken after the line was tapped away, so the difference below covers just the move into
        // "B".
        const int uploadsBefore = uploads.storyUploads;
        ASSERT_TRUE(Tessel::MenuDialog::GetMenuDialog()->Pick(0));
        app->StepFrames(1);
        EXPECT_EQ(Slot().mBlockId, 20);
        // Of the commands 5, 6 and 7 that ran in "Start", the portrait alone is stored; the line
        // and the choice are not replayed.
        EXPECT_EQ(Slot().mCommandIds, (std::vector<std::int32_t>{5}));
        EXPECT_EQ(uploads.storyUploads, uploadsBefore + 1);
        // Flattened to "name:type" so that a single search checks an entry's name and its type
        // together.
        std::vector<std::string> saved;
        for (const auto& item : Slot().mInventory)
            saved.push_back(item.mName + ":" + Runtime::EnumToString(item.mType));
        EXPECT_NE(std::find(saved.begin(), saved.end(), "nombre:String"), saved.end());
        EXPECT_NE(std::find(saved.begin(), saved.end(), "pronoun:Integer"), saved.end());
        // Comparing rfind(..., 0) with 0 is a prefix test, so "upright" must be absent whatever
        // type it would be saved with.
        EXPECT_EQ(
            std::count_if(saved.begin(), saved.end(), [](const std::string& s) { return s.rfind("upright", 0) == 0; }),
            0);
    });
    // A new process: 5 is replayed (the same stage, at once), "B" runs, "Start" does not.
    Run(kBlocks, [&] {
        // One frame has to be enough: a replayed portrait stands at its place with full alpha,
        // with no fade still running.
        app->StepFrames(1);
        const Tessel::Character* kesh = objects.characters.at("Kesh");
        EXPECT_TRUE(kesh->State().onScreen);
        EXPECT_EQ(kesh->State().position, objects.stages.at("Stage")->GetPosition("Right"));
        EXPECT_EQ(kesh->State().group->CanvasGroup()->alpha, 1.0f);
        // Kesh is on screen although "Start" never ran, so command 5 was executed by itself and
        // not through its block.
        EXPECT_EQ(objects.flowchart->FindBlock("Start")->GetExecutionCount(), 0);
        EXPECT_EQ(objects.flowchart->FindBlock("B")->GetExecutionCount(), 1);
        EXPECT_EQ(Slot().mCommandIds, (std::vector<std::int32_t>{5})); // replayed, kept
    });
    // A saved block that no longer exists: the start block runs.
    Slot().mBlockId = 99;
    // The scene has the block ids 1 and 20, so the 99 in the slot matches neither.
    Run(kBlocks, [&] {
        app->StepFrames(1);
        EXPECT_EQ(objects.flowchart->FindBlock("Start")->GetExecutionCount(), 1);
    });
}

TEST_F(StoryResumeTest, AFlowchartWithoutAutoProgressLeavesTheSlotAlone) {
    Run(kBlocks, [&] {
        // Run() switched this on; it is switched off again here before the first frame, so no
        // block start is recorded.
        objects.flowchart->SetAutoProgress(false);
        app->StepFrames(2);
        // The slot still holds -1, the value of a slot without a resume point.
        EXPECT_EQ(Slot().mBlockId, -1);
        EXPECT_TRUE(Slot().mInventory.empty());
        // The portrait is still collected as pending: the setting holds back the write to the
        // slot, not the tracking of commands.
        EXPECT_EQ(story.PendingCommandIds(), (std::vector<std::int32_t>{5}));
    });
}

} // namespace
