// The say dialog beyond typing: a line that interrupts another, dimming on a change of
// speaker, the character image beside the text and a dialog that closes the others.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextLabel.h"
#include "narrative/Block.h"
#include "narrative/Character.h"
#include "narrative/Flowchart.h"
#include "narrative/NarrativeLog.h"
#include "narrative/SayDialog.h"
#include "narrative/Stage.h"
#include "narrative/StoryServices.h"
#include "narrative/StoryView.h"
#include "tests/harness/HeadlessApp.h"
#include "tests/narrative/StoryTestScene.h"

namespace {

using Tessel::NarrativeLog;
using Tessel::SayDialog;

// start is a comma-separated list of commands and may be empty, which gives a Start block that
// does nothing. others is pasted after that block's closing brace, so it has to begin with its own
// comma.
std::string Blocks(const std::string& start, const std::string& others = "") {
    return R"([{"itemId": 1, "blockName": "Start", "handler": {"type": "GameStarted", "waitForFrames": 0}, "commands": [)" +
           start + "]}" + others + "]";
}

// The test scene with its stage's dimming on and a second, closing say dialog "Aside".
std::string SceneWith(const std::string& blocks) {
    std::string text = StoryTest::SceneText(blocks);
    // A lambda because ASSERT_NE returns from its function without a value, which SceneWith,
    // returning a string, could not allow. If the text is not found the failure is recorded and
    // the scene stays as it was at that spot.
    const auto replace = [&text](const std::string& from, const std::string& to) {
        const auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    };
    // The searched text must match the base scene character for character, spaces included.
    replace(R"({"name": "Stage", )", R"({"name": "Stage", "dimPortraits": true, "fadeDuration": 0, )");
    replace(R"([{"name": "SayDialog"}])",
            R"([{"name": "SayDialog"}, {"name": "Aside", "closeOtherDialogs": true, "fitTextWithImage": false}])");
    return text;
}

std::vector<std::string> LoggedTexts() {
    std::vector<std::string> texts;
    // A line without a speaker has an empty name and comes out as ": One".
    for (const auto& entry : NarrativeLog::Instance().Lines())
        texts.push_back(entry.name + ": " + entry.text);
    return texts;
}

// Callers step a frame after NextLine before calling this, so that the wait of the line just ended
// is not taken for that of the next one.
void UntilWaiting(Testing::HeadlessApp& app, SayDialog& dialog) {
    app.RunUntil([&dialog] { return dialog.writer.IsWaitingForInput(); });
}

TEST(SayDialogTest, ANewLineEndsTheOldOneWithItsLogEntryAndCompletionWhetherWritingOrWaiting) {
    for (const bool waiting : {false, true}) {
        SCOPED_TRACE(waiting ? "waiting" : "writing");
        Testing::HeadlessApp app;
        // Start has no commands here, so the test alone drives the dialog through Say.
        auto objects = StoryTest::Build(StoryTest::SceneText(Blocks("")));
        app.StepFrames(1);
        SayDialog& dialog = *objects.sayDialogs.at("SayDialog");
        dialog.SetCharacter(objects.characters.at("Kesh"));
        int firstDone = 0, secondDone = 0;
        dialog.Say("A line long enough to be typed over several frames.", true, true, true, [&] { ++firstDone; });
        // In the writing case the line is cut after two frames, part way through its typing; in
        // the waiting case it has been typed out and waits for input.
        if (waiting)
            UntilWaiting(app, dialog);
        app.StepFrames(2);
        // Holds in both cases: a writer that waits for input still counts as writing.
        ASSERT_TRUE(dialog.writer.IsWriting());

        // The speaker is changed before the new Say, while the old line is still open. A log entry
        // that took the dialog's current speaker at the cut would wrongly name Vilme.
        dialog.SetCharacter(objects.characters.at("Vilme"));
        dialog.Say("Two", true, true, true, [&] { ++secondDone; });
        app.StepFrames(1);
        UntilWaiting(app, dialog);
        // The interruption itself completes the first line, exactly once and with no NextLine. The
        // second line is still waiting, so its callback has not run and the log holds a single
        // entry.
        EXPECT_EQ(firstDone, 1);
        EXPECT_EQ(secondDone, 0);
        EXPECT_EQ(dialog.StoryText(), "Two");
        // The old line keeps its own speaker in the log.
        ASSERT_EQ(NarrativeLog::Instance().Lines().size(), 1u);
        EXPECT_EQ(NarrativeLog::Instance().Lines()[0].name, "Kesh");
        dialog.NextLine();
        app.StepFrames(1);
        EXPECT_EQ(secondDone, 1);
    }
}

TEST(SayDialogTest, BlocksThatTalkOverEachOtherBothGoOnToTheirEnds) {
    Testing::HeadlessApp app;
    // "One" is waiting when the Other block says "Two" on the same dialog. Cutting a line
    // completes its command, so Start can go on to "After one" instead of hanging on a line that
    // is gone.
    auto objects = StoryTest::Build(StoryTest::SceneText(Blocks(
        R"({"itemId": 2, "type": "Say", "storyText": "One"}, {"itemId": 3, "type": "Say", "storyText": "After one"})",
        R"(, {"itemId": 10, "blockName": "Other", "commands": [{"itemId": 11, "type": "Say", "storyText": "Two"}]})")));
    SayDialog& dialog = *objects.sayDialogs.at("SayDialog");
    app.StepFrames(1);
    UntilWaiting(app, dialog);
    objects.flowchart->ExecuteBlock("Other");
    // The limit of 600 frames turns a block that never ends into a failed expectation instead of
    // an endless loop.
    for (int frame = 0; frame < 600 && objects.flowchart->HasExecutingBlocks(); ++frame) {
        if (dialog.writer.IsWaitingForInput())
            dialog.NextLine();
        app.StepFrames(1);
    }
    EXPECT_FALSE(objects.flowchart->HasExecutingBlocks());
    const std::vector<std::string> logged = LoggedTexts();
    ASSERT_EQ(logged.size(), 3u); // each line ended once, the cut ones with what they had shown
    // The middle entry is not compared, since how much of "Two" was shown depends on when it was
    // cut. "One" was already waiting and so is logged in full.
    EXPECT_EQ(logged.front(), ": One");
    EXPECT_EQ(logged.back(), ": After one");
}

TEST(SayDialogTest, OnlyAChangeOfSpeakerDimsTheOthersSoAnUndimHoldsForTheSameSpeaker) {
    Testing::HeadlessApp app;
    // Kesh speaks twice in a row and then Vilme, which gives one step without a change of speaker
    // between two with one.
    auto objects = StoryTest::Build(SceneWith(Blocks(R"(
        {"itemId": 2, "type": "Portrait", "character": "Kesh", "portraits": ["Happy"], "toPosition": "Left", "display": "Show"},
        {"itemId": 3, "type": "Portrait", "character": "Vilme", "toPosition": "Right", "display": "Show"},
        {"itemId": 4, "type": "Say", "character": "Kesh", "storyText": "One"},
        {"itemId": 6, "type": "Say", "character": "Kesh", "storyText": "Two"},
        {"itemId": 7, "type": "Say", "character": "Vilme", "storyText": "Three"})")));
    SayDialog& dialog = *objects.sayDialogs.at("SayDialog");
    Tessel::Character* kesh = objects.characters.at("Kesh");
    Tessel::Character* vilme = objects.characters.at("Vilme");
    app.StepFrames(1);
    UntilWaiting(app, dialog);
    EXPECT_TRUE(vilme->State().dimmed);
    EXPECT_FALSE(kesh->State().dimmed);
    objects.stages.at("Stage")->DimNonSpeaking(nullptr); // undimmed while dimming stays on
    dialog.NextLine();
    app.StepFrames(1);
    UntilWaiting(app, dialog);
    ASSERT_EQ(dialog.StoryText(), "Two");
    // Vilme was undimmed by hand and Kesh speaks again, so nothing dims her a second time.
    EXPECT_FALSE(vilme->State().dimmed);
    dialog.NextLine();
    app.StepFrames(1);
    UntilWaiting(app, dialog);
    ASSERT_EQ(dialog.StoryText(), "Three");
    EXPECT_TRUE(kesh->State().dimmed);
    EXPECT_FALSE(vilme->State().dimmed);
}

TEST(SayDialogTest, APortraitShowsBesideANarrowedTextUnlessTheDialogKeepsItsWidthAndAsideClosesTheOthers) {
    Testing::HeadlessApp app;
    Tessel::StoryServices services;
    // Any path yields an empty sprite, so the portrait needs no art on disk. The services are set
    // before the scene is built and run.
    services.loadSprite = [](const std::string&) { return std::make_shared<Engine::Sprite>(); };
    Tessel::StoryServices::Set(services);
    auto objects = StoryTest::Build(SceneWith(Blocks(
        R"({"itemId": 2, "type": "Say", "storyText": "With a face", "portrait": "Assets/K.png"},
           {"itemId": 3, "type": "Say", "storyText": "Without"},
           {"itemId": 4, "type": "Say", "storyText": "Aside", "portrait": "Assets/K.png", "setSayDialog": "Aside"})")));
    // The template has to be registered before it can be instantiated from its path. The view
    // exists before the first frame is stepped, so it is there for the first line.
    Tessel::StoryView::Register();
    auto* view = Engine::Templates::Instantiate(Tessel::StoryView::kTemplatePath)->GetComponent<Tessel::StoryView>();
    ASSERT_NE(view, nullptr);
    auto* text = view->storyLabel->gameObject().GetComponent<Engine::RectTransform>();
    auto* image = view->characterImage->gameObject().GetComponent<Engine::RectTransform>();
    // The layout as built, taken before any line is shown; later checks compare with it.
    const Engine::Vector2 builtPosition = text->anchoredPosition();
    const Engine::Vector2 builtSize = text->sizeDelta();
    // Left and right edge, taking the position as the middle of the rectangle: x 100 with width 40
    // gives 80 and 120.
    const auto edges = [](const Engine::RectTransform* rect) {
        return std::pair{rect->anchoredPosition().x - rect->sizeDelta().x / 2,
                         rect->anchoredPosition().x + rect->sizeDelta().x / 2};
    };
    SayDialog& main = *objects.sayDialogs.at("SayDialog");
    SayDialog& aside = *objects.sayDialogs.at("Aside");
    app.StepFrames(1);
    UntilWaiting(app, main);
    ASSERT_EQ(view->storyLabel->text(), "With a face");
    EXPECT_TRUE(view->characterImage->gameObject().activeSelf());
    EXPECT_GT(edges(text).first, edges(image).second); // no overlap
    // The text gives way on its left side only; its right edge stays where it was built.
    EXPECT_EQ(edges(text).second, builtPosition.x + builtSize.x / 2);

    main.NextLine();
    app.StepFrames(1);
    UntilWaiting(app, main);
    ASSERT_EQ(view->storyLabel->text(), "Without");
    EXPECT_FALSE(view->characterImage->gameObject().activeSelf());
    // Compared exactly, so the narrowing has to be undone in full and not pile up from line to
    // line.
    EXPECT_EQ(text->anchoredPosition(), builtPosition);
    EXPECT_EQ(text->sizeDelta(), builtSize);

    main.NextLine();
    app.StepFrames(1);
    UntilWaiting(app, aside);
    // "Aside" has closeOtherDialogs set, so its line deactivates the main dialog. The same view
    // then shows the new one.
    EXPECT_FALSE(main.gameObject().activeSelf());
    ASSERT_EQ(view->storyLabel->text(), "Aside");
    EXPECT_TRUE(view->characterImage->gameObject().activeSelf());
    EXPECT_EQ(text->sizeDelta(), builtSize); // this dialog keeps its text's width
}

} // namespace
