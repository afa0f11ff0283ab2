// The encounter and tarot deck benches on recorded assets: the pickers, who stands where in a
// meeting, the familiar's courtier lines in turn, the portrait report, and the deck's buttons.

#include "core/debug/DebugServices.h"
#include "debug/BoardGameTests.h"
#include "debug/CardDeckTester.h"
#include "debug/DebugOptionPickerUI.h"
#include "debug/DebugScenes.h"

#include "tests/harness/HeadlessApp.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Talvorin;

namespace {

// Finishes every stage step at once and writes down what was asked.
class RecordingStage final : public IEncounterPreview {
public:
    // Calls are kept in the order the bench made them, with each character written as its number.
    // SetUp empties the list once the scene is open, so a test compares only the steps it caused
    // itself.
    std::vector<std::string> steps;
    // Holds each member name the bench asked for, repeats included, so the order of turns can be
    // read back from it.
    std::vector<std::string> familiarLines;
    std::optional<Line> DayLine(int character, int, bool) override {
        return Line{BoardGameTests::CharacterName(character), "hello", {"b", "h", "m"}, "Body", "Head", "Misc"};
    }
    // No value stands for a character without a night line; DayLine, by contrast, answers for
    // whichever character is asked.
    std::optional<Line> NightLine(int, int, bool) override { return std::nullopt; }
    std::optional<Line> FamiliarLine(const std::string& member, int, bool) override {
        familiarLines.push_back(member);
        return Line{"Sivvel", member, {"b", "h"}, "Body", "Head", "Misc"};
    }
    // The pair is answered in reverse: for first 3 and second 2, character 2 speaks "first line"
    // and character 3 replies with "second line". Speaking order therefore differs from the order
    // of the arguments.
    std::optional<Meeting> MeetingText(int, bool, int first, int second) override {
        return Meeting{{Avatar(second), "first line", {}, "", "", ""}, {Avatar(first), "second line", {}, "", "", ""}};
    }
    std::string Avatar(int character) override { return BoardGameTests::CharacterName(character); }
    bool HasBackground(int, bool) override { return true; }
    void SoftClose() override {}
    // The step is written down before done runs, and done runs inside this call. Whatever the
    // bench does in its callback is therefore recorded before FadeView returns, and Show, Say and
    // Hide behave the same way.
    void FadeView(int, bool, bool in, Done done) override {
        steps.push_back(in ? "fade in" : "fade out");
        done();
    }
    // Only the target spot is recorded, as the enum's number; the starting spot and the portrait
    // layers are dropped. Character 2 sent to spot 1 and turned right gives "show 2 at 1 facing
    // right".
    void Show(int character, const std::vector<std::string>&, Spot, Spot to, bool faceRight, Done done) override {
        steps.push_back("show " + std::to_string(character) + " at " + std::to_string(static_cast<int>(to)) +
                        (faceRight ? " facing right" : ""));
        done();
    }
    void ChangePortrait(int, const std::vector<std::string>&) override {}
    void BringToFront(int character) override { steps.push_back("front " + std::to_string(character)); }
    void Say(const std::string& text, Done done) override {
        steps.push_back("say " + text);
        done();
    }
    void Hide(int character, Spot, Done done) override {
        steps.push_back("hide " + std::to_string(character));
        done();
    }
};

class EncounterBenchTest : public ::testing::Test {
protected:
    // Declared first so that it is destroyed last, after the fixture has let go of its share of
    // the stage.
    Testing::HeadlessApp app;
    std::shared_ptr<RecordingStage> stage = std::make_shared<RecordingStage>();
    // Points into the loaded scene; the fixture does not own it and must not delete it.
    BoardGameTests* bench = nullptr;

    void SetUp() override {
        // The recorder goes in before the scene is loaded, so the bench cannot come up without a
        // preview to talk to.
        DebugServices::EncounterPreview().Set(stage);
        DebugScenes::RegisterAll();
        Engine::SceneManager::LoadSceneAsync(DebugScenes::kEncounters);
        // The load is asynchronous, so frames have to pass before the bench can be looked up.
        app.StepFrames(2);
        bench = Engine::GameObject::FindObjectOfType<BoardGameTests>();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests may use bench
        // without checking it.
        ASSERT_NE(bench, nullptr);
        stage->steps.clear();
    }
};

TEST_F(EncounterBenchTest, PickersStartOnTheirFirstOptionsAndWrap) {
    auto& places = *bench->locationPicker;
    EXPECT_EQ(places.optionlist.front(), "Shop");
    EXPECT_EQ(places.optionlist.back(), "None");
    EXPECT_EQ(bench->currentLocation, 0);
    EXPECT_EQ(bench->currentNPC1, BoardGameTests::kKesh);
    EXPECT_EQ(bench->currentNPC2, BoardGameTests::kVilme);
    // The last option is "None", and choosing it gives kNoPlace, while the first option gives
    // location 0.
    places.SetCurrentOptionIndex(places.Num() - 1);
    EXPECT_EQ(bench->currentLocation, BoardGameTests::kNoPlace);
    // One step past the last option comes back to the first, and the visible text follows the
    // index.
    places.nextButton->Press();
    EXPECT_EQ(places.CurOptionString(), "Shop");
    EXPECT_EQ(places.currentOptionText->text(), "Shop");

    // Without wrapping an end stops its button.
    places.doWrap = false;
    // With wrapping off, -1 is held at 0 instead of going round to the last option. Only the
    // button that would leave the range is disabled.
    places.SetCurrentOptionIndex(-1);
    EXPECT_EQ(places.CurOptionIndex(), 0);
    EXPECT_FALSE(places.prevButton->interactable());
    EXPECT_TRUE(places.nextButton->interactable());
}

TEST_F(EncounterBenchTest, ModesShowTheirPickers) {
    EXPECT_EQ(bench->currentTestMode, BoardGameTests::TestType::Day);
    // Switching the toggle on is enough to change the mode; the test never sets currentTestMode
    // itself.
    bench->npcsMeetEncounterMode->SetIsOn(true);
    EXPECT_EQ(bench->currentTestMode, BoardGameTests::TestType::NPCMeet);
    // A meeting needs a second character but has no winner, so npc2Picker is shown and winPicker
    // is not.
    EXPECT_TRUE(bench->npc2Picker->gameObject().activeSelf());
    EXPECT_FALSE(bench->winPicker->gameObject().activeSelf());
    // This mode turns that round: an outcome has to be picked, while the first character has no
    // choice to offer.
    bench->sivvelEncounterMode->SetIsOn(true);
    EXPECT_TRUE(bench->winPicker->gameObject().activeSelf());
    EXPECT_FALSE(bench->npc1Picker->gameObject().activeSelf());
}

TEST_F(EncounterBenchTest, CorvanStandsRightOfWhomeverHeMeets) {
    // Corvan is deliberately picked first, so his place on the right cannot come from the picking
    // order.
    bench->currentNPC1 = BoardGameTests::kCorvan;
    bench->currentNPC2 = BoardGameTests::kVilme;
    bench->RunNPCsMeetEncounter();
    // Vilme (stage 2) on the left facing right and in front, Corvan (stage 3) on the right.
    const std::vector<std::string> expected = {"fade in", "show 3 at 3", "say first line", "say second line",
                                               "hide 2",  "hide 3",      "fade out",       "show 2 at 1 facing right",
                                               "front 2"};
    // The order looks odd because the stage finishes each step inside the call. Corvan's Show runs
    // its callback at once, and both lines, the hiding and the fade out happen within it. Only
    // when that call returns does the bench go on to show Vilme and bring her to the front.
    EXPECT_EQ(stage->steps, expected);

    // ArrangeMeeting can be asked without a stage. Here the character on the left and the one in
    // front differ, so the two results have to be checked separately.
    const auto tharro = BoardGameTests::ArrangeMeeting(BoardGameTests::kTharro, BoardGameTests::kKesh);
    EXPECT_EQ(tharro.left, BoardGameTests::kTharro);
    EXPECT_EQ(tharro.front, BoardGameTests::kKesh);
    // A front of -1 means that neither character is brought forward.
    EXPECT_EQ(BoardGameTests::ArrangeMeeting(BoardGameTests::kKesh, BoardGameTests::kVilme).front, -1);
}

TEST_F(EncounterBenchTest, AMeetingWithItselfDoesNothing) {
    bench->currentNPC1 = bench->currentNPC2 = BoardGameTests::kVilme;
    bench->RunNPCsMeetEncounter();
    // The pair is refused before the first fade, so the view is left as it was and the single
    // warning is the only trace.
    EXPECT_TRUE(stage->steps.empty());
    EXPECT_EQ(app.Logs().Count(Engine::LogType::Warning, "A meeting needs two characters"), 1);
}

TEST_F(EncounterBenchTest, TheFamiliarLosesToEachCourtierInTurn) {
    // One run for each of the four courtiers. The same bench is used throughout because the turn
    // carries over from one run to the next.
    for (int i = 0; i < 4; ++i)
        bench->RunSivvelEncounter();
    std::vector<std::string> losing;
    // The "dialogue" requests are filtered out, which leaves just the members that name who beat
    // the familiar.
    for (const auto& line : stage->familiarLines)
        if (line != "dialogue")
            losing.push_back(line);
    EXPECT_EQ(losing, (std::vector<std::string>{"loseBrathwen", "losePellis", "loseDraxine", "loseQuennick"}));
}

TEST_F(EncounterBenchTest, AMissingLayerReportsNone) {
    // Two layers are given for three named parts. Layers are matched by position, so Body and Head
    // find theirs and Misc, the third, is reported as None.
    bench->AddPortraitDebug({"Sivvel", "", {"body01", "head02"}, "B1", "H2", "M3"});
    EXPECT_EQ(bench->debugPortraitInfo.back(), "Sivvel\n<indent=10%>Body[B1, body01]</indent>\n<indent=10%>Head[H2, "
                                               "head02]</indent>\n<indent=10%>Misc[M3, None]</indent>");
    EXPECT_EQ(bench->debugPortraitText->text(), bench->debugPortraitInfo.back());
}

class FixedDeck final : public ITarotDeckSource {
public:
    // To be filled before Open, since the scene is opened with whatever the deck holds by then.
    std::vector<Card> cards;
    std::vector<Card> Cards() override { return cards; }
};

class TarotBenchTest : public ::testing::Test {
protected:
    Testing::HeadlessApp app;
    std::shared_ptr<FixedDeck> deck = std::make_shared<FixedDeck>();
    CardDeckTester* bench = nullptr;

    // Called by each test rather than from SetUp, so that a test can fill the deck first. A failed
    // assertion in here ends only this function, not the test that called it.
    void Open() {
        DebugServices::TarotDeck().Set(deck);
        DebugScenes::RegisterAll();
        Engine::SceneManager::LoadSceneAsync(DebugScenes::kTarotDeck);
        app.StepFrames(2);
        bench = Engine::GameObject::FindObjectOfType<CardDeckTester>();
        ASSERT_NE(bench, nullptr);
    }
};

TEST_F(TarotBenchTest, FirstCardUprightAndStickyOrientation) {
    deck->cards = {{"", "The Fool", "up {wc}  down the road ", "reversed"},
                   {"", "The Moon", "moon", "noom"},
                   {"", "The Sun", "sun", "nus"}};
    Open();
    // Buttons that would change nothing are disabled: there is no card before the first, and it
    // already stands upright.
    EXPECT_FALSE(bench->prevCard->interactable());
    EXPECT_FALSE(bench->upright->interactable());
    EXPECT_TRUE(bench->nextCard->interactable());
    EXPECT_TRUE(bench->reverse->interactable());
    // The counter starts at one, so index 0 of three cards reads "1/3".
    EXPECT_EQ(bench->debugText->text(), "1/3");
    EXPECT_EQ(bench->interpTitle->text(), "The Fool");
    // The wildcard becomes a blank line, and the spaces around each piece are trimmed, including
    // the two before "down" and the one at the end.
    EXPECT_EQ(bench->interpReading->text(), "up\n\ndown the road");

    bench->reverse->Press();
    EXPECT_EQ(bench->interpOrientation->text(), "REVERSED");
    // Moving on with the toggle off drops the reversed state, so the second card is upright again.
    bench->nextCard->Press();
    EXPECT_FALSE(bench->showingReversed) << "not sticky: upright again";
    // The second card is reversed and the toggle set before moving on, so the third card opens
    // reversed and shows "nus" instead of "sun".
    bench->reverse->Press();
    bench->stickyToggle->SetIsOn(true);
    bench->nextCard->Press();
    EXPECT_TRUE(bench->showingReversed);
    EXPECT_EQ(bench->debugText->text(), "3/3");
    EXPECT_FALSE(bench->nextCard->interactable());
    EXPECT_EQ(bench->interpReading->text(), "nus");
}

TEST_F(TarotBenchTest, AnEmptyDeckShowsNoCard) {
    // The deck is left empty on purpose; the bench must still open, with both arrows disabled and
    // the card object hidden.
    Open();
    EXPECT_FALSE(bench->prevCard->interactable());
    EXPECT_FALSE(bench->nextCard->interactable());
    EXPECT_EQ(bench->interpTitle->text(), "");
    EXPECT_FALSE(bench->card->gameObject().activeSelf());
}

TEST(TarotReadingTest, WildcardSplits) {
    struct Case {
        const char* reading;
        const char* shown;
    };
    // In order: outer spaces are trimmed, one wildcard makes two paragraphs, empty pieces at the
    // ends add no blank lines, and three filled pieces give back the second argument, "kept".
    const Case cases[] = {{" one ", "one"}, {"a{wc}b", "a\n\nb"}, {"{wc}only{wc}", "only"}, {"a{wc}b{wc}c", "kept"}};
    for (const Case& c : cases)
        EXPECT_EQ(CardDeckTester::ShownReading(c.reading, "kept"), c.shown) << c.reading;
}

} // namespace
