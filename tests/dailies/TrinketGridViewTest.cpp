#include <gtest/gtest.h>

#include "dailies/DailiesMainView.h"
#include "dailies/DailiesServices.h"
#include "dailies/DailiesTemplates.h"
#include "dailies/DailiesView.h"
#include "dailies/NewContent.h"
#include "dailies/TrinketGridView.h"
#include "dailies/TrinketListData.h"
#include "dailies/WheelView.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "tests/dailies/DailiesTestSupport.h"

using namespace Talvorin;
using namespace DailiesTesting;

namespace {

class TrinketGridViewTest : public DailiesTest {
protected:
    void SetUp() override {
        DailiesTest::SetUp();
        for (const char* id : {"rose", "key", "feather"}) {
            catalogue.trinkets.push_back(RewardItem(RewardType::Trinket, 1, id));
        }
        catalogue.unlockData = {{"scene.first", "First", "", 4, UnlockType::UnlockByCount},
                                {"scene.second", "Second", "", 9, UnlockType::UnlockByCount}};
        DailiesServices::Install({nullptr, nullptr, appSave.get(), &catalogue});
        DailiesTemplates::RegisterAll();
        root = Engine::Templates::Instantiate(DailiesView::kTemplatePath);
        root->SetActive(true);
        grid = root->GetComponentInChildren<TrinketGridView>(true);
        grid->gameObject().SetActive(true);
    }
    std::string Caption(const char* sceneId) const {
        auto* button = grid->sceneList->FindChild(std::string("scene ") + sceneId);
        auto* label = button ? button->GetComponentInChildren<Engine::TextLabel>() : nullptr;
        return label ? label->text() : "<none>";
    }

    TrinketListData catalogue;
    Engine::GameObject* root = nullptr;
    TrinketGridView* grid = nullptr;
};

TEST_F(TrinketGridViewTest, TheTargetShowsItsProgressAndUnlocksOnceMet) {
    appSave->AddTrinket("rose", 2);
    appSave->AddTrinket("retired", 40); // outside the catalogue: never counted
    grid->Initialize();
    EXPECT_EQ(Caption("scene.first"), "2/4");
    EXPECT_TRUE(appSave->SpecialScenes().empty());
    grid->Shutdown();

    appSave->AddTrinket("key", 2);
    grid->Initialize();
    ASSERT_EQ(appSave->SpecialScenes().size(), 1u);
    EXPECT_TRUE(appSave->SpecialScenes()[0].mNew);
    EXPECT_EQ(Caption("scene.first"), "First");
    EXPECT_EQ(appSave->GetTrinketCount("rose") + appSave->GetTrinketCount("key"), 0);
    EXPECT_EQ(appSave->GetTrinketCount("retired"), 40);
    EXPECT_EQ(Named("scene_unlocked").size(), 1u);
    EXPECT_FALSE(grid->ExchangeBtnBox->activeSelf());
}

TEST_F(TrinketGridViewTest, OpeningANewSceneMarksItViewedAnnouncesTheNextAndComesBackToTheGrid) {
    appSave->AddTrinket("rose", 4);
    grid->Initialize();
    ASSERT_EQ(appSave->SpecialScenes().size(), 1u);
    auto* button = grid->sceneList->FindChild("scene scene.first");
    ASSERT_NE(button, nullptr);
    button->GetComponent<Engine::Button>()->onClick.Invoke();
    EXPECT_TRUE(appSave->IsSpecialSceneViewed("scene.first"));
    EXPECT_TRUE(NewContent::IsAvailable(NewContent::kSpecialScenePopup));
    EXPECT_EQ(NewContent::GetNextAvailableSceneIndex(), 1);
    EXPECT_TRUE(WheelView::gotoTrinkets) << "the next entry of the wheel's group opens the grid";

    // The hub's wheel button then leads to the grid itself.
    auto* view = root->GetComponent<DailiesView>();
    view->Initialize();
    view->homeView->wheelOfFortuneButton->Click();
    app->StepFrames(60);
    EXPECT_EQ(view->activeChild.Get(), grid);
    EXPECT_FALSE(WheelView::gotoTrinkets);
}

} // namespace
