#include <gtest/gtest.h>

#include "dailies/DailiesServices.h"
#include "dailies/DailiesTemplates.h"
#include "dailies/DailiesView.h"
#include "dailies/TrinketGridView.h"
#include "dailies/TrinketListData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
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

} // namespace
