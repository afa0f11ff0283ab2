// The tarot screens on the shipped tarot content and card stage: the first visit's tutorial
// and its one free reading, the spend of a free reading, the reading screen's card order and
// its completion, the interpretation text, and the first check-in after the tutorial reading.
#include "tests/dailies/TarotViewFixture.h"

using namespace Talvorin;
using namespace DailiesTesting;

namespace {

TEST_F(TarotViewTest, AFirstVisitIntroducesTheHostsAndLeavesExactlyOneKeshReading) {
    // Three readings are held beforehand, and exactly one must remain after the tutorial, so the
    // tutorial sets the count instead of adding to it.
    appSave->AddReading(TarotCharacters::Kesh, ReadingType::ThreeCard, 3);
    Open();
    ASSERT_EQ(Active(), select);
    EXPECT_TRUE(select->IsFTUERunning());
    std::vector<std::string> speakers;
    // Each tap returns the speaker of the line it dismissed. The order shows Kesh opening, Vilme
    // and Corvan introducing themselves in turn, and Kesh closing.
    for (int i = 0; i < 4; ++i) {
        speakers.push_back(TapLine());
    }
    EXPECT_EQ(speakers, (std::vector<std::string>{"Kesh", "Vilme", "Corvan", "Kesh"}));
    // The popup follows the last line after a delay, so time has to pass before it can be found.
    Seconds(1);
    ModalDialog* popup = Dialog();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->desc->text(), content.GetFTUEText(FTUE_Lines::Popup_0)->text0);
    popup->greenButton0->onClick.Invoke();

    EXPECT_FALSE(select->IsFTUERunning());
    EXPECT_EQ(Held(TarotCharacters::Kesh, ReadingType::ThreeCard), 1);
    EXPECT_TRUE(select->keshBadge->activeSelf());
    EXPECT_EQ(select->keshBadgeText->text(), "1");
    // The tutorial leads to one host: Kesh's button works while the other two stay locked.
    EXPECT_TRUE(select->keshButton->interactable());
    EXPECT_FALSE(select->vilmeButton->interactable());
    EXPECT_FALSE(select->corvanButton->interactable());
    EXPECT_EQ(select->instructionalText->text(), content.GetFTUEText(FTUE_Lines::UI_0)->text0);

    // The tutorial's free reading: spent, saved as the session, and not counted.
    select->keshButton->onClick.Invoke();
    auto* menu = static_cast<TarotMenuView*>(group->menuView.Get());
    ASSERT_EQ(Active(), menu);
    EXPECT_FALSE(menu->button2->Interactable()) << "a priced specialty waits for the tutorial's end";
    EXPECT_FALSE(menu->aboutButton->interactable());
    menu->button1->button->onClick.Invoke();
    // The reading is spent when the menu button is pressed, not when the shuffle ends.
    EXPECT_EQ(Held(TarotCharacters::Kesh, ReadingType::ThreeCard), 0);
    EXPECT_EQ(Active(), group->shuffleView.Get());
    // The cards are drawn and saved before the shuffle screen takes any tap. The order fields must
    // run 0, 1, 2 because later screens address cards by their position in the session.
    const auto& session = sessionSave.GetTarotLastSession();
    ASSERT_EQ(session.size(), 3u);
    for (std::size_t i = 0; i < session.size(); ++i) {
        EXPECT_EQ(session[i].order, static_cast<std::int32_t>(i));
    }
    EXPECT_TRUE(Named("tarot_event").empty());
}

TEST_F(TarotViewTest, AFreeReadingAfterTheTutorialIsCountedWithTheReadingsHeldBefore) {
    tarot->CheckIn(); // completes the tutorial and redeems today
    // Completing the tutorial sends a tarot event of its own, which would break the count of one
    // expected for the spend below.
    events.clear();
    appSave->AddReading(TarotCharacters::Kesh, ReadingType::ThreeCard, 2);
    Open();
    EXPECT_FALSE(select->IsCheckInPopupActive());
    EXPECT_EQ(select->instructionalText->text(), "Choose a character for your reading.");
    select->keshButton->onClick.Invoke();
    auto* menu = static_cast<TarotMenuView*>(group->menuView.Get());
    ASSERT_EQ(Active(), menu);
    menu->button1->button->onClick.Invoke();

    EXPECT_EQ(Held(TarotCharacters::Kesh, ReadingType::ThreeCard), 1);
    const auto spent = Named("tarot_event");
    ASSERT_EQ(spent.size(), 1u);
    EXPECT_EQ(spent[0].Attr("reason"), "SpentFreeReading");
    EXPECT_EQ(spent[0].Attr("character_id"), "KeshThreeCard");
    // The event carries the number held before the spend: two were held, one is left, and the
    // count is 2.
    EXPECT_EQ(spent[0].Metric("count"), 2);
    EXPECT_EQ(TarotShuffleView::cardLayout, CardLayout::Layout3Card);

    // The next reading avoids the cards of the last one.
    std::vector<std::string> first;
    // Copies the names, because starting the next reading replaces the saved session they come
    // from.
    for (const auto& card : sessionSave.GetTarotLastSession()) {
        first.push_back(card.cardName);
    }
    ASSERT_EQ(first.size(), 3u);
    // The first reading is abandoned on the shuffle screen. The theatre is closed and the host
    // selection reopened, so the second reading starts by the normal route and uses the other held
    // reading.
    group->readingTheatre->CloseTheatre();
    group->SetView(TarotSubView::CharacterSelect);
    select->keshButton->onClick.Invoke();
    menu->button1->button->onClick.Invoke();
    ASSERT_EQ(Active(), group->shuffleView.Get());
    for (const auto& card : sessionSave.GetTarotLastSession()) {
        EXPECT_EQ(std::find(first.begin(), first.end(), card.cardName), first.end()) << card.cardName;
    }
}

TEST_F(TarotViewTest, TheReadingOffersTheCardsInLayoutOrderThenAsksToFinishAndReviewLeavesWithoutAsking) {
    tarot->CheckIn();
    Open();
    const auto* reading = content.GetReadingData(ReadingType::ThreeCard);
    ASSERT_NE(reading, nullptr);
    // Fills the shared session directly, which stands in for the shuffle. The layout pile then
    // gets the same number of cards, so that each card on the table has a session entry.
    TarotShuffleView::cardSession().SetupSession(TarotCharacters::Kesh, *reading, nullptr);
    auto& theatre = group->readingTheatre->Theatre();
    theatre.AddCards(PileNames::ThreeCardLayout, 3, true);
    // The layout and the state are static, and they are set before the reading view opens so that
    // it starts as a new three-card reading.
    TarotReadingView::cardLayout = CardLayout::Layout3Card;
    TarotReadingView::readingState = TarotReadingView::ReadingState::New;
    group->SetView(TarotSubView::Reading);
    auto* view = static_cast<TarotReadingView*>(group->readingView.Get());
    ASSERT_EQ(view->LayoutCards().size(), 3u);

    // In a new reading exactly one card can be tapped at a time. In the second pass, for instance,
    // card 1 shows its button while cards 0 and 2 do not.
    for (int k = 0; k < 3; ++k) {
        const auto cards = view->LayoutCards();
        for (int other = 0; other < 3; ++other) {
            EXPECT_EQ(cards[static_cast<std::size_t>(other)]->IsButtonShown(), other == k) << k;
        }
        cards[static_cast<std::size_t>(k)]->Tap();
        // The block begins with the tap itself, before any frame has run, so a second tap cannot
        // slip in during the flight.
        EXPECT_EQ(host->blocks, 1) << "the card's flight blocks input";
        Seconds(0.5);
        ASSERT_EQ(Active(), group->interpretationView.Get()) << k;
        EXPECT_EQ(TarotCardInterpretationView::sessionCardIndex, k);
        // Tapping the theatre closes the interpretation. The card needs time to fly back before
        // the reading view is active again and the block is released.
        group->readingTheatre->tapArea->onClick.Invoke();
        Seconds(0.6);
        ASSERT_EQ(Active(), view) << k;
        EXPECT_EQ(host->blocks, 0);
    }
    ModalDialog* done = Dialog();
    ASSERT_NE(done, nullptr) << "every card read: finish or review";
    // The red button chooses review. The one-at-a-time order no longer applies there, so all three
    // cards can be opened again.
    done->redButton0->onClick.Invoke();
    EXPECT_EQ(TarotReadingView::readingState, TarotReadingView::ReadingState::Review);
    for (auto* card : view->LayoutCards()) {
        EXPECT_TRUE(card->IsButtonShown());
    }
    Seconds(0.5);
    view->Back();
    EXPECT_EQ(Dialog(), nullptr) << "back from review asks nothing";
    EXPECT_EQ(Active(), select);
    EXPECT_FALSE(theatre.IsOpen());
}

TEST_F(TarotViewTest, TheInterpretationJoinsTheTwoPartsAndMarksAReversedCard) {
    tarot->CheckIn();
    Open();
    // A copy, so the session can point to it without needing write access to the shared content.
    TarotReadingData reading = *content.GetReadingData(ReadingType::ThreeCard);
    struct Case {
        std::string text;
        bool reversed;
        std::string shown, orientation, sting;
    } cases[] = {
        {"  The past weighs. {wc}  Let it go.  ", true, "The past weighs.\n\nLet it go.", "REVERSED",
         "gotRewardReverseSting"},
        {"  Alone.  ", false, "Alone.", "UPRIGHT", "gotRewardSting"},
        {"{wc}{wc}", false, "", "UPRIGHT", "gotRewardSting"},
    };
    for (const auto& c : cases) {
        // Without a card table the key is what shows.
        TarotCardData card;
        card.CardLocKey = "The Tower";
        // Just the orientation under test has a text, so a view that looked up the other one could
        // not show the expected words.
        card.Readings = {{c.reversed ? TarotReadingType::Reversed : TarotReadingType::Upright, c.text}};
        auto& session = TarotShuffleView::cardSession();
        session.Clear();
        // The session keeps pointers to the local reading and card, so the view has to open while
        // both are alive.
        session.reading = &reading;
        session.cards = {{&card, c.reversed, 0}};
        TarotCardInterpretationView::sessionCardIndex = 0;
        // The second and third cases expect the same sting. Without clearing, the third could pass
        // on the sound left by the second.
        host->sounds.clear();
        group->SetView(TarotSubView::Interpretation);
        auto* view = static_cast<TarotCardInterpretationView*>(group->interpretationView.Get());
        EXPECT_EQ(view->cardReading->text(), c.shown) << c.text;
        EXPECT_EQ(view->cardOrientation->text(), c.orientation);
        EXPECT_EQ(view->cardTitle->text(), "The Tower");
        EXPECT_EQ(view->cardLayoutName->text(), reading.layoutNames.at(0));
        EXPECT_NE(std::find(host->sounds.begin(), host->sounds.end(), c.sting), host->sounds.end()) << c.text;
        // Leaves the interpretation while the local card still exists, and lets the next case
        // enter the view afresh.
        group->SetView(TarotSubView::CharacterSelect);
    }
}

TEST_F(TarotViewTest, FinishingTheTutorialReadingOpensTheTutorialCheckInWithKesh) {
    Open();
    ASSERT_TRUE(select->IsFTUERunning());
    // Called while the introduction is still running, so its remaining lines and its popup are
    // never tapped through.
    group->ShowReadingCompletePopup();
    ModalDialog* done = Dialog();
    ASSERT_NE(done, nullptr);
    done->greenButton0->onClick.Invoke();

    ASSERT_EQ(Active(), select);
    // The grant normally follows the introduction's popup. Ending the tutorial early must still
    // give the reading.
    EXPECT_EQ(Held(TarotCharacters::Kesh, ReadingType::ThreeCard), 1) << "the cut-short tutorial still grants";
    ASSERT_TRUE(select->IsCheckInPopupActive());
    const TarotCheckInView& popup = *select->checkInView;
    EXPECT_TRUE(popup.IsFTUE_Active());
    EXPECT_EQ(popup.CharacterToShow(), TarotCharacters::Kesh);
    // Days count from zero, so this is the first day. It is already redeemed when the popup
    // appears, before any of its lines is tapped, so closing the popup early cannot lose the
    // reward.
    EXPECT_EQ(popup.DayToRedeem(), 0);
    EXPECT_EQ(appSave->TarotFTUE_State(), TarotFTUE::FTUE_State::Completed);
    EXPECT_TRUE(tarot->IsDayRedeemed(0));
    const auto ftue = Named("tarot_event");
    // Asserted first because the lines below index the first entry.
    ASSERT_FALSE(ftue.empty());
    EXPECT_EQ(ftue[0].Attr("reason"), "FTUE_Completed");
    EXPECT_FALSE(ftue[0].HasAttr("character_id"));

    // The intro, then the host's two lines; the last tap closes the popup.
    Seconds(3);
    EXPECT_EQ(host->blocks, 0) << "the intro gives its input block back";
    EXPECT_EQ(TapLine(), "Kesh");
    EXPECT_EQ(TapLine(), "Kesh");
    EXPECT_FALSE(select->IsCheckInPopupActive());
    EXPECT_EQ(select->instructionalText->text(), "Choose a character for your reading.");
}

// Leaving the tarot screen while the check-in popup still animates (the popup's intro and the
// icon's check each hold a block) hands every input block back.
TEST_F(TarotViewTest, LeavingDuringTheCheckInAnimationGivesTheInputBack) {
    Open();
    group->ShowReadingCompletePopup();
    ModalDialog* done = Dialog();
    ASSERT_NE(done, nullptr);
    done->greenButton0->onClick.Invoke();
    ASSERT_TRUE(select->IsCheckInPopupActive());
    // One second in, the popup's intro and the icon's check are both still running, which makes
    // two blocks.
    Seconds(1.0);
    EXPECT_EQ(host->blocks, 2);
    // The whole tree is switched off in the middle of the animations, and no frame is stepped
    // afterwards. The blocks must therefore be returned by the deactivation itself, not by the
    // animations reaching their end.
    root->SetActive(false);
    EXPECT_EQ(host->blocks, 0);
}

} // namespace
