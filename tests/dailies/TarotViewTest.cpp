// The tarot screens on the shipped tarot content and card stage: the first visit's tutorial
// and its one free reading, the spend of a free reading, the reading screen's card order and
// its completion, the interpretation text, and the first check-in after the tutorial reading.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "dailies/DailiesServices.h"
#include "dailies/DailiesTemplates.h"
#include "dailies/DailiesView.h"
#include "dailies/DailyTarotManager.h"
#include "dailies/PileNames.h"
#include "dailies/TarotCardInterpretationView.h"
#include "dailies/TarotCardStageView.h"
#include "dailies/TarotCharacterCardSelectView.h"
#include "dailies/TarotCheckInView.h"
#include "dailies/TarotMenuView.h"
#include "dailies/TarotOptionButton.h"
#include "dailies/TarotReadingView.h"
#include "dailies/TarotSayBox.h"
#include "dailies/TarotShuffleView.h"
#include "dailies/TarotView.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "foundation/Serializer.h"
#include "narrative/DialogController.h"
#include "narrative/SayDialog.h"
#include "tests/dailies/DailiesTestSupport.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/ModalDialog.h"
#include "ui/UITemplates.h"

using namespace Talvorin;
using namespace DailiesTesting;

namespace {

template <class T>
T Shipped(const std::string& path) {
    std::ifstream in(std::string(MIRELO_TEST_SOURCE_DIR) + "/content/bundles/core/" + path);
    std::stringstream text;
    text << in.rdbuf();
    return Serializer::Deserialize<T>(text.str()).value_or(T{});
}

class TarotViewTest : public DailiesTest {
protected:
    void SetUp() override {
        DailiesTest::SetUp();
        content = Shipped<TarotDataManager>("Assets/appdata/Dailies/TarotData.asset");
        piles = Shipped<TarotPileLayout>(TarotPileLayout::kAssetPath);
        ASSERT_FALSE(content.characters.empty());
        ASSERT_FALSE(piles.piles.empty());
        auto* dialogs = Engine::GameObject::Create("Dialogs");
        dialogs->AddComponent<Engine::RectTransform>();
        host->wallet = appSave.get();
        host->dialogs = dialogs;
        UIHost::Get().SetBorrowed(*host);
        UITemplates::RegisterAll();
        tarot = std::make_unique<DailyTarotManager>(*appSave, sessionSave);
        tarot->InitializeManager(&content);
        DailiesServices::Install({tarot.get(), nullptr, appSave.get(), nullptr, &piles});
        DailiesTemplates::RegisterAll();
        root = Engine::Templates::Instantiate(DailiesView::kTemplatePath);
        ASSERT_NE(root, nullptr);
        dailies = root->GetComponent<DailiesView>();
        group = static_cast<TarotView*>(dailies->tarotView.Get());
        select = static_cast<TarotCharacterCardSelectView*>(group->characterSelectView.Get());
        appSave->SetPlayerName("Ada");
        appSave->SetPronounSet(PronounSet::SheHer);
    }
    void Open() {
        root->SetActive(true);
        dailies->Initialize();
        dailies->SetActiveView(group, std::nullopt);
    }
    Tessel::SayDialog& Say() const { return *group->dialogue->sayDialog; }
    // Waits for the line to wait for its tap and taps the say box.
    std::string TapLine() {
        for (int i = 0; i < 600 && !Say().writer.IsWaitingForInput(); ++i) {
            app->StepFrames(1);
        }
        const std::string speaker = Say().NameText();
        group->sayBox->tapButton->onClick.Invoke();
        app->StepFrames(1);
        return speaker;
    }
    ModalDialog* Dialog() const {
        for (auto* child : host->dialogs->children()) {
            auto* dialog = child->GetComponent<ModalDialog>();
            if (dialog && !child->IsDestroyPending()) {
                return dialog;
            }
        }
        return nullptr;
    }
    UIMenuView* Active() const { return group->activeChild.Get(); }
    std::int32_t Held(TarotCharacters who, ReadingType type) const {
        return appSave->GetDailyTarotData().GetFreeReadings(who, type);
    }
    void Seconds(double s) { app->StepFrames(static_cast<int>(s * 60.0 + 0.5)); }

    std::unique_ptr<UiTest::TestHost> host = std::make_unique<UiTest::TestHost>();
    TarotDataManager content;
    TarotPileLayout piles;
    std::unique_ptr<DailyTarotManager> tarot;
    Engine::GameObject* root = nullptr;
    DailiesView* dailies = nullptr;
    TarotView* group = nullptr;
    TarotCharacterCardSelectView* select = nullptr;
};

TEST_F(TarotViewTest, AFirstVisitIntroducesTheHostsAndLeavesExactlyOneKeshReading) {
    appSave->AddReading(TarotCharacters::Kesh, ReadingType::ThreeCard, 3);
    Open();
    ASSERT_EQ(Active(), select);
    EXPECT_TRUE(select->IsFTUERunning());
    std::vector<std::string> speakers;
    for (int i = 0; i < 4; ++i) {
        speakers.push_back(TapLine());
    }
    EXPECT_EQ(speakers, (std::vector<std::string>{"Kesh", "Vilme", "Corvan", "Kesh"}));
    Seconds(1);
    ModalDialog* popup = Dialog();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->desc->text(), content.GetFTUEText(FTUE_Lines::Popup_0)->text0);
    popup->greenButton0->onClick.Invoke();

    EXPECT_FALSE(select->IsFTUERunning());
    EXPECT_EQ(Held(TarotCharacters::Kesh, ReadingType::ThreeCard), 1);
    EXPECT_TRUE(select->keshBadge->activeSelf());
    EXPECT_EQ(select->keshBadgeText->text(), "1");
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
    EXPECT_EQ(Held(TarotCharacters::Kesh, ReadingType::ThreeCard), 0);
    EXPECT_EQ(Active(), group->shuffleView.Get());
    const auto& session = sessionSave.GetTarotLastSession();
    ASSERT_EQ(session.size(), 3u);
    for (std::size_t i = 0; i < session.size(); ++i) {
        EXPECT_EQ(session[i].order, static_cast<std::int32_t>(i));
    }
    EXPECT_TRUE(Named("tarot_event").empty());
}

TEST_F(TarotViewTest, AFreeReadingAfterTheTutorialIsCountedWithTheReadingsHeldBefore) {
    tarot->CheckIn(); // completes the tutorial and redeems today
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
    EXPECT_EQ(spent[0].Metric("count"), 2);
    EXPECT_EQ(TarotShuffleView::cardLayout, CardLayout::Layout3Card);

    // The next reading avoids the cards of the last one.
    std::vector<std::string> first;
    for (const auto& card : sessionSave.GetTarotLastSession()) {
        first.push_back(card.cardName);
    }
    ASSERT_EQ(first.size(), 3u);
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
    TarotShuffleView::cardSession().SetupSession(TarotCharacters::Kesh, *reading, nullptr);
    auto& theatre = group->readingTheatre->Theatre();
    theatre.AddCards(PileNames::ThreeCardLayout, 3, true);
    TarotReadingView::cardLayout = CardLayout::Layout3Card;
    TarotReadingView::readingState = TarotReadingView::ReadingState::New;
    group->SetView(TarotSubView::Reading);
    auto* view = static_cast<TarotReadingView*>(group->readingView.Get());
    ASSERT_EQ(view->LayoutCards().size(), 3u);

    for (int k = 0; k < 3; ++k) {
        const auto cards = view->LayoutCards();
        for (int other = 0; other < 3; ++other) {
            EXPECT_EQ(cards[static_cast<std::size_t>(other)]->IsButtonShown(), other == k) << k;
        }
        cards[static_cast<std::size_t>(k)]->Tap();
        EXPECT_EQ(host->blocks, 1) << "the card's flight blocks input";
        Seconds(0.5);
        ASSERT_EQ(Active(), group->interpretationView.Get()) << k;
        EXPECT_EQ(TarotCardInterpretationView::sessionCardIndex, k);
        group->readingTheatre->tapArea->onClick.Invoke();
        Seconds(0.6);
        ASSERT_EQ(Active(), view) << k;
        EXPECT_EQ(host->blocks, 0);
    }
    ModalDialog* done = Dialog();
    ASSERT_NE(done, nullptr) << "every card read: finish or review";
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
        card.Readings = {{c.reversed ? TarotReadingType::Reversed : TarotReadingType::Upright, c.text}};
        auto& session = TarotShuffleView::cardSession();
        session.Clear();
        session.reading = &reading;
        session.cards = {{&card, c.reversed, 0}};
        TarotCardInterpretationView::sessionCardIndex = 0;
        host->sounds.clear();
        group->SetView(TarotSubView::Interpretation);
        auto* view = static_cast<TarotCardInterpretationView*>(group->interpretationView.Get());
        EXPECT_EQ(view->cardReading->text(), c.shown) << c.text;
        EXPECT_EQ(view->cardOrientation->text(), c.orientation);
        EXPECT_EQ(view->cardTitle->text(), "The Tower");
        EXPECT_EQ(view->cardLayoutName->text(), reading.layoutNames.at(0));
        EXPECT_NE(std::find(host->sounds.begin(), host->sounds.end(), c.sting), host->sounds.end()) << c.text;
        group->SetView(TarotSubView::CharacterSelect);
    }
}

TEST_F(TarotViewTest, FinishingTheTutorialReadingOpensTheTutorialCheckInWithKesh) {
    Open();
    ASSERT_TRUE(select->IsFTUERunning());
    group->ShowReadingCompletePopup();
    ModalDialog* done = Dialog();
    ASSERT_NE(done, nullptr);
    done->greenButton0->onClick.Invoke();

    ASSERT_EQ(Active(), select);
    EXPECT_EQ(Held(TarotCharacters::Kesh, ReadingType::ThreeCard), 1) << "the cut-short tutorial still grants";
    ASSERT_TRUE(select->IsCheckInPopupActive());
    const TarotCheckInView& popup = *select->checkInView;
    EXPECT_TRUE(popup.IsFTUE_Active());
    EXPECT_EQ(popup.CharacterToShow(), TarotCharacters::Kesh);
    EXPECT_EQ(popup.DayToRedeem(), 0);
    EXPECT_EQ(appSave->TarotFTUE_State(), TarotFTUE::FTUE_State::Completed);
    EXPECT_TRUE(tarot->IsDayRedeemed(0));
    const auto ftue = Named("tarot_event");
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

} // namespace
