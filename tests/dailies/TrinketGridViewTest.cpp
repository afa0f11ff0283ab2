/*
 * Drives the trinket grid inside a real DailiesView hierarchy and checks what it shows, saves and
 * plays. A test sets up the save, the catalogue and sometimes TrinketUIState, calls
 * grid->Initialize, steps frames to move the animations on, and calls grid->Shutdown before
 * changing the save for another round. Initialize is where the grid takes over the pending UI
 * state, pays for a target that is met and decides on notices; what follows in later frames is
 * display. The test host counts input blocks and collects dialogs, so both can be checked after an
 * animation ends or is cut short.
 */
#include <gtest/gtest.h>

#include <map>

#include "dailies/DailiesMainView.h"
#include "dailies/DailiesServices.h"
#include "dailies/DailiesTemplates.h"
#include "dailies/DailiesView.h"
#include "dailies/NewContent.h"
#include "dailies/SpecialSceneButton.h"
#include "dailies/TrinketGridView.h"
#include "dailies/TrinketListData.h"
#include "dailies/TrinketUIState.h"
#include "dailies/WheelView.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Texture2D.h"
#include "engine/world/ParticleSystem.h"
#include "tests/dailies/DailiesTestSupport.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/ModalDialog.h"
#include "ui/SFXManager.h"
#include "ui/UITemplates.h"

using namespace Talvorin;
using namespace DailiesTesting;

namespace {

class TrinketGridViewTest : public DailiesTest {
protected:
    void SetUp() override {
        // Runs before anything else because appSave is used on the very next line and is not
        // created here.
        DailiesTest::SetUp();
        host->wallet = appSave.get();
        host->dialogs = Engine::GameObject::Create("Dialogs");
        UIHost::Get().SetBorrowed(*host);
        sound = &Engine::GameObject::Create("SFXManager")->AddComponent<SFXManager>();
        for (const char* id : {"rose", "key", "feather"}) {
            catalogue.trinkets.push_back(RewardItem(RewardType::Trinket, 1, id));
        }
        // Both scenes are priced by total count, 4 and then 9, and the tests choose their holdings
        // around these two numbers.
        catalogue.unlockData = {{"scene.first", "First", "", 4, UnlockType::UnlockByCount},
                                {"scene.second", "Second", "", 9, UnlockType::UnlockByCount}};
        DailiesServices::Install({nullptr, nullptr, appSave.get(), &catalogue});
        // Both sets of templates have to be registered before the view is instantiated from its
        // template path.
        UITemplates::RegisterAll();
        DailiesTemplates::RegisterAll();
        root = Engine::Templates::Instantiate(DailiesView::kTemplatePath);
        root->SetActive(true);
        grid = root->GetComponentInChildren<TrinketGridView>(true);
        // The grid is switched on by hand, without DailiesView navigating to it, so tests can call
        // Initialize and Shutdown on it directly.
        grid->gameObject().SetActive(true);
    }
    // Finds a scene's button by its object name, "scene " plus the id, and gives null if the list
    // has no such child.
    SpecialSceneButton* Scene(const char* sceneId) const {
        auto* button = grid->sceneList->FindChild(std::string("scene ") + sceneId);
        return button ? button->GetComponent<SpecialSceneButton>() : nullptr;
    }
    // The lock's caption while it shows, else the title.
    std::string Caption(const char* sceneId) const {
        auto* button = Scene(sceneId);
        if (!button) {
            return "<none>";
        }
        return button->lockedText->gameObject().activeSelf() ? button->lockedText->text() : button->text->text();
    }

    // Reads the number on the badge, not the one in the save. The two differ while an unlock is
    // playing, which the tests below rely on.
    std::string Count(const char* trinket) const {
        auto* count = grid->grid->FindChild(std::string("trinket ") + trinket + "/count");
        return count ? count->GetComponent<Engine::TextLabel>()->text() : "<none>";
    }
    ModalDialog* Dialog() const {
        for (auto* child : host->dialogs->children()) {
            // A dialog that is closing can still be a child here until it is destroyed, so those
            // pending destruction do not count as open.
            if (auto* dialog = child->GetComponent<ModalDialog>(); dialog && !child->IsDestroyPending()) {
                return dialog;
            }
        }
        return nullptr;
    }

    std::unique_ptr<UiTest::TestHost> host = std::make_unique<UiTest::TestHost>();
    SFXManager* sound = nullptr;
    TrinketListData catalogue;
    Engine::GameObject* root = nullptr;
    TrinketGridView* grid = nullptr;
};

// Setup is called while the save still lacks the grant, so the state must come from held plus
// granted. By count, 2 + 2 reaches 4 and 2 + 1 does not. By set, only this trinket's own count
// matters, and just the grant that lands on 3 is reported.
TEST_F(TrinketGridViewTest, AGrantTellsWhetherItMeetsTheNextScenesRequirement) {
    struct Case {
        UnlockType type;
        std::int32_t need, held, grant;
        bool met;
    } cases[] = {
        {UnlockType::UnlockByCount, 4, 2, 2, true}, // the whole catalogue counts
        {UnlockType::UnlockByCount, 4, 2, 1, false},
        {UnlockType::UnlockBySet, 3, 2, 1, true},  // this trinket reaches the count exactly
        {UnlockType::UnlockBySet, 3, 2, 2, false}, // past it
        {UnlockType::UnlockBySet, 3, 3, 1, false}, // already there
    };
    for (const auto& c : cases) {
        catalogue.unlockData[0].unlockType = c.type;
        catalogue.unlockData[0].trinketCount = c.need;
        appSave->ClearAllTrinkets();
        appSave->AddTrinket("key", 1);
        // By count, the one key is part of the held total, so roses make up the rest: 2 held means
        // one of each. By set, held is roses alone. At least one rose is there in all five cases,
        // which is why brandNew stays false.
        appSave->AddTrinket("rose", c.held - (c.type == UnlockType::UnlockByCount ? 1 : 0));
        TrinketUIState::SetupTrinketUIState(RewardItem(RewardType::Trinket, c.grant, "rose"), *appSave, catalogue);
        const auto& state = TrinketUIState::Shared();
        EXPECT_EQ(state.justMetRequirement, c.met) << c.need << " " << c.held << "+" << c.grant;
        EXPECT_TRUE(state.justAdded);
        EXPECT_FALSE(state.brandNew);
    }
    // No feather was ever added, so its first grant is brand new.
    TrinketUIState::SetupTrinketUIState(RewardItem(RewardType::Trinket, 1, "feather"), *appSave, catalogue);
    EXPECT_TRUE(TrinketUIState::Shared().brandNew);
    catalogue.unlockData.clear();
    // Nine roses would meet any of the requirements above, so only the empty unlock list can make
    // this false.
    TrinketUIState::SetupTrinketUIState(RewardItem(RewardType::Trinket, 9, "rose"), *appSave, catalogue);
    EXPECT_FALSE(TrinketUIState::Shared().justMetRequirement) << "no scene left to meet";
}

TEST_F(TrinketGridViewTest, TheGrantedTrinketsBadgePulsesOnceAfterItsDelay) {
    struct Case {
        bool justAdded, justMet;
    } cases[] = {{true, false}, {false, true}};
    // One rose is well short of the 4 needed, so no unlock animation mixes with the pulse.
    appSave->AddTrinket("rose", 1);
    for (const auto& c : cases) {
        TrinketUIState::Shared() = {"rose", false, c.justAdded, c.justMet};
        grid->Initialize();
        auto* rose = grid->grid->FindChild("trinket rose");
        ASSERT_NE(rose, nullptr);
        // The two flags move different objects: justAdded pulses the count badge itself, justMet
        // the glow, which is inactive until its pulse begins.
        auto* pulsed = rose->FindChild(c.justAdded ? "count" : "badgeGlow");
        EXPECT_FALSE(rose->FindChild("badgeGlow")->activeSelf());
        EXPECT_TRUE(TrinketUIState::Shared().id.empty()) << "the display takes the state";
        app->StepFrames(12); // inside the delay
        // Compared exactly, since nothing may have touched the scale yet. After 24 frames it must
        // have moved, and after 144 it has to be back at 1.
        EXPECT_EQ(pulsed->transform().localScale().x, 1.0f);
        app->StepFrames(12);
        EXPECT_NE(pulsed->transform().localScale().x, 1.0f);
        EXPECT_EQ(rose->FindChild("badgeGlow")->activeSelf(), c.justMet);
        app->StepFrames(120);
        EXPECT_FLOAT_EQ(pulsed->transform().localScale().x, 1.0f);
        grid->Shutdown();
    }
    // Shared state is not filled in again, and the first display emptied it, so this one has
    // nothing to pulse.
    grid->Initialize();
    app->StepFrames(24);
    EXPECT_EQ(grid->grid->FindChild("trinket rose/count")->transform().localScale().x, 1.0f) << "once only";
}

TEST_F(TrinketGridViewTest, TheTargetShowsItsProgressAndUnlocksOnceMet) {
    appSave->AddTrinket("rose", 2);
    appSave->AddTrinket("retired", 40); // outside the catalogue: never counted
    grid->Initialize();
    // With the 40 retired trinkets counted this would be well past 4 and the scene would have
    // unlocked.
    EXPECT_EQ(Caption("scene.first"), "2/4");
    EXPECT_TRUE(appSave->SpecialScenes().empty());
    grid->Shutdown();

    appSave->AddTrinket("key", 2);
    // 2 roses and 2 keys now make the 4 needed. The grid has to be initialized again for the new
    // holdings to be compared with the target.
    grid->Initialize();
    ASSERT_EQ(appSave->SpecialScenes().size(), 1u);
    EXPECT_TRUE(appSave->SpecialScenes()[0].mNew);
    EXPECT_EQ(Caption("scene.first"), "4/4") << "the lock shows what was held until it burns away";
    EXPECT_EQ(Scene("scene.first")->text->text(), "First");
    // The price equals the whole catalogue holding, so nothing is left over.
    EXPECT_EQ(appSave->GetTrinketCount("rose") + appSave->GetTrinketCount("key"), 0);
    EXPECT_EQ(appSave->GetTrinketCount("retired"), 40);
    EXPECT_EQ(Named("scene_unlocked").size(), 1u);
    // The exchange stays hidden while there are scenes left to unlock or see.
    EXPECT_FALSE(grid->ExchangeBtnBox->activeSelf());
}

TEST_F(TrinketGridViewTest, OpeningANewSceneMarksItViewedAnnouncesTheNextAndComesBackToTheGrid) {
    appSave->AddTrinket("rose", 4);
    grid->Initialize();
    ASSERT_EQ(appSave->SpecialScenes().size(), 1u);
    app->StepFrames(60 * 6); // the unlock plays out first
    auto* button = grid->sceneList->FindChild("scene scene.first");
    ASSERT_NE(button, nullptr);
    button->GetComponent<Engine::Button>()->onClick.Invoke();
    EXPECT_TRUE(appSave->IsSpecialSceneViewed("scene.first"));
    EXPECT_TRUE(NewContent::IsAvailable(NewContent::kSpecialScenePopup));
    EXPECT_EQ(NewContent::GetNextAvailableSceneIndex(), 1);
    // The grid sets this static flag for the wheel, and it is read on the next visit through the
    // hub.
    EXPECT_TRUE(WheelView::gotoTrinkets) << "the next entry of the wheel's group opens the grid";

    // The hub's wheel button then leads to the grid itself.
    auto* view = root->GetComponent<DailiesView>();
    // SetUp only activated the root, so the view needs its own Initialize before its home button
    // can navigate.
    view->Initialize();
    view->homeView->wheelOfFortuneButton->Click();
    app->StepFrames(60);
    EXPECT_EQ(view->activeChild.Get(), grid);
    // Used up by that one visit.
    EXPECT_FALSE(WheelView::gotoTrinkets);
}

TEST_F(TrinketGridViewTest, TheUnlockPaysOnceAndHandsInputAndMusicBackWhetherItEndsOrIsCutShort) {
    struct Case {
        bool cutShort;
        std::int32_t rose, key;
        const char* scene;
    } cases[] = {{false, 3, 1, "scene.first"}, {true, 6, 3, "scene.second"}};
    std::size_t unlocked = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        appSave->AddTrinket("rose", c.rose);
        appSave->AddTrinket("key", c.key);
        // Starts unmuted, so the mute seen below comes from the unlock, and an unmuted end shows
        // that it was lifted.
        sound->MuteMusic(false);
        grid->Initialize();
        ASSERT_EQ(appSave->SpecialScenes().size(), ++unlocked) << "paid and saved before anything animates";
        EXPECT_EQ(appSave->GetTrinketCount("rose") + appSave->GetTrinketCount("key"), 0);
        EXPECT_EQ(host->blocks, 1);
        EXPECT_TRUE(sound->MusicMute());
        EXPECT_EQ(Count("rose"), std::to_string(c.rose)) << "the counts drop as the shakes end";
        const bool cutShort = c.cutShort;
        if (cutShort) {
            app->StepFrames(30);
            // Shutdown in mid-animation has to release both the input block and the mute itself,
            // because the step that would normally do so is never reached.
            grid->Shutdown();
            EXPECT_EQ(host->blocks, 0);
            EXPECT_FALSE(sound->MusicMute());
            grid->Initialize();
            EXPECT_EQ(host->blocks, 0) << "the new scene is no target: nothing is paid again";
        } else {
            // 40 frames fall between the two shakes: the rose label has dropped to 0 while the key
            // label still shows its old count.
            app->StepFrames(40);
            EXPECT_EQ(Count("rose"), "0");
            EXPECT_EQ(Count("key"), std::to_string(c.key)) << "its shake comes one step later";
            app->StepFrames(300);
            EXPECT_EQ(Count("key"), "0");
            EXPECT_FALSE(grid->sceneList->FindChild(std::string("scene ") + c.scene + "/lockImageBG")->activeSelf());
            EXPECT_EQ(host->blocks, 0);
            EXPECT_FALSE(sound->MusicMute());
        }
        EXPECT_EQ(appSave->SpecialScenes().size(), unlocked);
        EXPECT_EQ(appSave->GetTrinketCount("rose") + appSave->GetTrinketCount("key"), 0);
        grid->Shutdown();
        // Until it is viewed, the new scene keeps the next one from becoming the target, and the
        // second case would have nothing to unlock.
        appSave->SetSpecialSceneViewed(c.scene);
    }
    EXPECT_EQ(Named("scene_unlocked").size(), 2u) << "one per unlock";
}

// Each trinket paid for fires in turn, lifted out of its button; the one not held stays quiet.
// The lock burns away over the reveal; ended or cut short, every firework is back home.
TEST_F(TrinketGridViewTest, TheUnlockFiresEachPaidTrinketAndBurnsTheLockAway) {
    // Keeps direct pointers to the particle holders, because a firing holder is moved out of its
    // button and could no longer be found by its path.
    std::map<std::string, Engine::Transform*> holders;
    auto fired = [&](const char* trinket) {
        return holders[trinket]->gameObject().GetComponent<Engine::ParticleSystem>()->particleCount();
    };
    // Looks the button up in the live grid, so it may only be called between Initialize and
    // Shutdown.
    auto lifted = [&](const char* trinket) {
        return holders[trinket]->parent() != &grid->grid->FindChild(std::string("trinket ") + trinket)->transform();
    };
    for (const bool cutShort : {false, true}) {
        SCOPED_TRACE(cutShort ? "cut short" : "to the end");
        appSave->AddTrinket("rose", 3);
        // 3 + 1 is the exact price of the first scene, with two kinds paying and the feather left
        // out.
        appSave->AddTrinket("key", 1);
        grid->Initialize();
        for (const char* trinket : {"rose", "key", "feather"}) {
            // Taken right after Initialize, while the holders still sit in their buttons, and
            // taken again on each pass.
            holders[trinket] = &grid->grid->FindChild(std::string("trinket ") + trinket + "/particles")->transform();
        }
        auto* lock = grid->sceneList->FindChild("scene scene.first/lockImageBG");
        ASSERT_NE(lock, nullptr);
        auto* image = lock->GetComponent<Engine::Image>();
        // The fallback of -1 keeps a missing property from passing as a slice of 0.
        EXPECT_FLOAT_EQ(image->material()->GetFloat("_SliceAmount", -1), 0.0f) << "whole until the reveal";
        EXPECT_EQ(Scene("scene.first")->text->color().a, 0.0f) << "the title comes in with the reveal";

        app->StepFrames(18); // past the start delay: the first trinket fires
        EXPECT_GE(fired("rose"), grid->fireworkCountMin);
        // The upper bound is exclusive, so a burst has from fireworkCountMin up to
        // fireworkCountMax - 1 particles.
        EXPECT_LT(fired("rose"), grid->fireworkCountMax);
        EXPECT_TRUE(lifted("rose"));
        EXPECT_EQ(fired("key"), 0) << "the next one fires a shake delay later";
        // 30 frames in all, enough for the second shake. The feather must stay quiet here because
        // it is not among the trinkets that paid.
        app->StepFrames(12);
        EXPECT_GE(fired("key"), grid->fireworkCountMin);
        EXPECT_EQ(fired("feather"), 0) << "never held: nothing paid, nothing fired";
        EXPECT_FALSE(lifted("feather"));

        if (cutShort) {
            grid->Shutdown();
            // The stored holder pointers are not used after Shutdown. Searching the root's
            // children by name shows instead whether a lifted holder was left behind.
            for (auto* child : root->children()) {
                EXPECT_NE(child->name(), "particles") << "no firework outlives its button";
            }
        } else {
            app->StepFrames(90); // halfway through the reveal
            const float slice = image->material()->GetFloat("_SliceAmount", -1);
            EXPECT_GT(slice, 0.0f);
            EXPECT_LT(slice, 1.0f);
            // Glow and highlight take turns: during the reveal the glow is on and the scene is not
            // highlighted, and once the lock is gone it is the other way round.
            EXPECT_TRUE(Scene("scene.first")->glowImage->gameObject().activeSelf());
            EXPECT_FALSE(Scene("scene.first")->IsHighlighted());
            app->StepFrames(240);
            EXPECT_EQ(host->blocks, 0);
            EXPECT_FALSE(lock->activeSelf());
            EXPECT_FALSE(Scene("scene.first")->glowImage->gameObject().activeSelf()) << "the glow gives way";
            EXPECT_TRUE(Scene("scene.first")->IsHighlighted());
            EXPECT_FALSE(lifted("rose"));
            EXPECT_FALSE(lifted("key"));
            grid->Shutdown();
        }
        EXPECT_EQ(host->blocks, 0);
        // The trinkets were spent but the scene is still saved as new, so without this the second
        // pass would have no target to unlock.
        appSave->SpecialScenes().clear(); // the next pass unlocks it afresh
    }
}

TEST_F(TrinketGridViewTest, TheBuyNoticeWaitsForTheBadgesAndComesOnceAnswered) {
    // Three roses stay far from 20, so no unlock runs and the one input block counted below
    // belongs to the badge animation.
    catalogue.unlockData[0].trinketCount = 20;
    appSave->AddTrinket("rose", 3);
    TrinketUIState::Shared() = {"rose", false, true, false};
    grid->Initialize();
    EXPECT_GT(grid->GetAnimDelay(), 0.0f);
    EXPECT_EQ(host->blocks, 1);
    EXPECT_EQ(Dialog(), nullptr);
    // Long enough for the badge to finish. The block is then lifted and the notice opens in its
    // place.
    app->StepFrames(100);
    EXPECT_EQ(host->blocks, 0);
    ModalDialog* notice = Dialog();
    ASSERT_NE(notice, nullptr);
    notice->greenButton0->onClick.Invoke();
    app->StepFrames(30);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("BuyTrinketNotif", 0), 1);
    grid->Shutdown();
    grid->Initialize();
    // The badge state was used up by the first display and the notice has been answered, so
    // neither a block nor a dialog is due.
    EXPECT_EQ(host->blocks, 0);
    EXPECT_EQ(Dialog(), nullptr);
}

TEST_F(TrinketGridViewTest, TheBadgeLooksMetWhenTheGrantMeetsTheRequirement) {
    Engine::PlayerPrefs::SetInt("BuyTrinketNotif", 1);
    appSave->AddTrinket("rose", 2);
    for (const bool justMet : {false, true}) {
        // Two roses of the four needed are held in both passes, so the look can only come from the
        // flag and not from the real holding.
        TrinketUIState::Shared() = {"rose", false, false, justMet};
        grid->Initialize();
        auto* count = grid->grid->FindChild("trinket rose/count");
        ASSERT_NE(count, nullptr);
        auto* label = count->GetComponent<Engine::TextLabel>();
        EXPECT_EQ(label->color() == grid->meetsRequirementColor, justMet);
        EXPECT_EQ(label->colorGradient() == std::optional(grid->meetsRequirementGradient), justMet);
        grid->Shutdown();
    }
}

// Offered once the last scene has been seen, written as it shows: leaving unanswered never
// brings it back.
TEST_F(TrinketGridViewTest, TheSellNoticeComesOnceTheLastSceneIsSeen) {
    // Marks the buy notice as already answered, so that a dialog found here can only be the sell
    // notice.
    Engine::PlayerPrefs::SetInt("BuyTrinketNotif", 1);
    // Gives the grid a real sprite, so the image check below does not compare two empty pointers.
    grid->coinButtonImage = Engine::Sprite::Create(Engine::Texture2D::White());
    appSave->UnlockSpecialScene("scene.first").mNew = false;
    appSave->UnlockSpecialScene("scene.second");
    grid->Initialize();
    EXPECT_EQ(Dialog(), nullptr) << "the last scene is still new";
    EXPECT_FALSE(grid->ExchangeBtnBox->activeSelf());
    grid->Shutdown();

    appSave->SetSpecialSceneViewed("scene.second");
    // This test adds no trinkets, so the grid makes its offer on the scenes alone: both are
    // unlocked and neither is new.
    grid->Initialize();
    EXPECT_TRUE(grid->ExchangeBtnBox->activeSelf());
    ModalDialog* notice = Dialog();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->titleKey, "trinkets.selltrinketdialogtitle");
    EXPECT_EQ(notice->descriptionKey, "trinkets.selltrinketdialogbody");
    EXPECT_EQ(notice->dialogImage->sprite(), grid->coinButtonImage);
    EXPECT_TRUE(notice->glowImage->gameObject().activeSelf());
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("SellTrinketNotif", 0), 1);
    grid->Shutdown();
    grid->Initialize();
    // Dialogs hang under the host and not under the grid, so the open notice outlives the rebuild.
    // The same pointer shows that no second one replaced it.
    EXPECT_EQ(Dialog(), notice) << "still the one notice";
}

// Undimmed, a locked scene says so when tapped; dimmed (another scene is the target), it
// takes no tap, and its caption drops the glow material.
TEST_F(TrinketGridViewTest, ALockedSceneSaysSoWhenTappedUnlessDimmed) {
    Engine::PlayerPrefs::SetInt("BuyTrinketNotif", 1);
    struct Case {
        bool firstUnlocked; // and still new: no target, nothing dimmed
        const char* scene;
        bool dimmed;
    } cases[] = {{false, "scene.first", false}, {false, "scene.second", true}, {true, "scene.second", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + (c.firstUnlocked ? " after the first" : ""));
        appSave->SpecialScenes().clear();
        if (c.firstUnlocked) {
            appSave->UnlockSpecialScene("scene.first");
        }
        grid->Initialize();
        auto* scene = Scene(c.scene);
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->dimmed, c.dimmed);
        EXPECT_EQ(scene->lockedText->material(), c.dimmed ? scene->EponymousDefaultMat : scene->EponymousGlowMat);
        EXPECT_EQ(scene->lockedText->colorGradient().has_value(), !c.dimmed);
        // Dimming halves the button's tint, and the red channel stands in for the whole colour.
        EXPECT_FLOAT_EQ(scene->specialButton->targetGraphic->color().r, c.dimmed ? 0.5f : 1.0f);
        // Calls the click handlers directly, so a dimmed scene has to stay silent even when its
        // click event is raised.
        scene->specialButton->onClick.Invoke();
        ModalDialog* message = Dialog();
        if (c.dimmed) {
            EXPECT_EQ(message, nullptr);
        } else {
            ASSERT_NE(message, nullptr);
            EXPECT_EQ(message->titleKey, "specialscenelocked.title");
            EXPECT_EQ(message->descriptionKey, "specialscenelocked.body");
            message->greenButton0->onClick.Invoke();
            app->StepFrames(30);
        }
        EXPECT_EQ(appSave->SpecialScenes().size(), c.firstUnlocked ? 1u : 0u) << "a locked tap unlocks nothing";
        EXPECT_FALSE(WheelView::gotoTrinkets);
        grid->Shutdown();
        // One more frame lets anything closing go away, so no message leaks into the next case.
        app->StepFrames(1);
        EXPECT_EQ(Dialog(), nullptr);
    }
}

} // namespace
