#include <gtest/gtest.h>

#include <cmath>

#include "core/app/UITemplateKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "save/SaveFileManager.h"
#include "story/StoryCatalogue.h"
#include "story/StoryHomeTemplate.h"
#include "story/StoryMainView.h"
#include "story/StoryManagers.h"
#include "story/StoryView.h"
#include "tests/story/StoryTestSupport.h"
#include "tests/ui/UiTestSupport.h"

using namespace Talvorin;

namespace {

class StoryMainViewTest : public UiTest::UiFixture {
protected:
    StoryMainViewTest() {
        LocalizationManager::Instance()->UpdateSheet(
            {"Common",
             R"({"app.prologuerouteinfo.desc": {"en-us": "Finish the prologue"},
                 "app.routeinfo.desc2": {"en-us": "Choose a route"}})",
             DataBase::Common});
        story.InitializeEmptySaveFile();
        StoryManagers::Set([this] { return &story; }, [this] { return wallet.get(); });
        StoryCatalogue::Set(StoryTest::SampleCatalogue());
        auto* area = UITemplateKit::Fill("Area", host->dialogs);
        group = static_cast<StoryView*>(StoryHomeTemplate::Build(*area));
        group->gameObject().SetActive(true);
        group->Initialize();
        home = group->storyViewMain.Get();
    }

    SaveFileManager story;
    StoryView* group = nullptr;
    StoryMainView* home = nullptr;
};

TEST_F(StoryMainViewTest, AFreshFolderShowsTheBigPrologueButtonAndALockedRing) {
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(home->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(home->prologueButton->gameObject().GetComponent<Engine::RectTransform>()->sizeDelta().x,
                    StoryMainView::kBigPrologueSize);
    ASSERT_EQ(home->charButtons.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        const auto& button = home->charButtons[i];
        EXPECT_FALSE(button->interactable());
        const auto position = button->gameObject().GetComponent<Engine::RectTransform>()->anchoredPosition();
        const float angle = StoryMainView::kSlotAngles[i] * 3.14159265f / 180;
        EXPECT_NEAR(position.x, 200 * std::cos(angle), 0.01) << i;
        EXPECT_NEAR(position.y, 200 * std::sin(angle), 0.01) << i;
    }
    EXPECT_EQ(home->routeInformationText->text(), "Finish the prologue");
    EXPECT_FALSE(home->talesButton->interactable());
}

TEST_F(StoryMainViewTest, AfterThePrologueTheRoutesWithBooksOpenAndTheTransitionPlaysOnce) {
    wallet->SetPrologueState(PrologueState::Finished);
    wallet->SetProloguePlayCount(1);
    home->Shutdown();
    home->Initialize();
    EXPECT_EQ(wallet->PrologueState(), PrologueState::TransitionPlayed);
    EXPECT_FLOAT_EQ(home->prologueButton->gameObject().GetComponent<Engine::RectTransform>()->sizeDelta().x,
                    StoryMainView::kSmallPrologueSize);
    ASSERT_EQ(home->charButtons.size(), 6u);
    // This catalogue gives books to Kesh and Corvan only.
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(home->charButtons[i]->interactable(), i == 0 || i == 2) << i;
    EXPECT_EQ(home->routeInformationText->text(), "Choose a route");
}

} // namespace
