/*
 * SetUp loads the content, lends the UI host to the app, creates the tarot manager, installs the
 * services and only then instantiates the screen tree, which it leaves for Open to activate. The
 * tests then act as a player would, by invoking button handlers and tapping lines, and move time
 * with Seconds. What they check comes from three places: the active child of the tarot group, the
 * saves, and the host's record of blocks, sounds and dialogs.
 */
#pragma once
// The tarot screens built from their templates on the shipped tarot content and card stage,
// with a recording UI host: the fixture of the tarot screen tests.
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

namespace DailiesTesting {

using namespace Talvorin;

// Content that does not parse becomes a default object, so the caller has to check that something
// was loaded.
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
        // Empty content means the load failed. A fatal failure in SetUp also keeps the test body
        // from running against missing data.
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
        // The services receive raw pointers to this fixture's members, which therefore have to
        // stay alive while the screens use them.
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
    // Kept apart from SetUp so that a test can first grant readings or check in, since the first
    // screen depends on that saved state.
    void Open() {
        root->SetActive(true);
        dailies->Initialize();
        dailies->SetActiveView(group, std::nullopt);
    }
    Tessel::SayDialog& Say() const { return *group->dialogue->sayDialog; }
    // Waits for the line to wait for its tap and taps the say box.
    std::string TapLine() {
        // Gives up after 600 frames, about ten seconds, so a line that never finishes cannot hang
        // the test.
        for (int i = 0; i < 600 && !Say().writer.IsWaitingForInput(); ++i) {
            app->StepFrames(1);
        }
        // Read before the tap, because the tap may already bring up the next speaker.
        const std::string speaker = Say().NameText();
        group->sayBox->tapButton->onClick.Invoke();
        app->StepFrames(1);
        return speaker;
    }
    // A closed dialog can remain a child until its destruction is carried out, so those pending
    // are skipped. A null result means that no dialog is open.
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

} // namespace DailiesTesting
