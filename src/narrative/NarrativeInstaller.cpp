/*
 * Connects the story engine to the game's saves, wallet, audio, scene loading and dialogs by
 * filling service tables with small functions. Install stores the getters for the two save
 * managers first, and the functions it registers call those getters each time they run, so a
 * missing manager is handled at the moment of use. Scene text goes through a checked build that
 * ends in a playable scene or a return to the main menu. While a flowchart plays, hooks load its
 * variables from the saves, and event handlers report its start, its blocks and its replayable
 * commands back to the story save.
 */
#include "narrative/NarrativeInstaller.h"

#include <map>

#include "core/app/ApplicationManager.h"
#include "core/bundles/AssetBundleMan.h"
#include "core/localization/LocalizationManager.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Templates.h"
#include "engine/io/Device.h"
#include "engine/scenefile/SceneCheckContext.h"
#include "engine/ui/Sprite.h"
#include "narrative/BlockSignals.h"
#include "narrative/Flowchart.h"
#include "narrative/FlowchartSignals.h"
#include "narrative/IExecuteFast.h"
#include "narrative/MenuDialog.h"
#include "narrative/MusicManager.h"
#include "narrative/StoryAudioClipLoader.h"
#include "narrative/StorySceneBuilder.h"
#include "narrative/StoryServices.h"
#include "narrative/StoryView.h"
#include "narrative/TextLogDialog.h"
#include "narrative/TierTable.h"
#include "narrative/commands/JuicyMenu.h"
#include "runtime/Format.h"
#include "runtime/TextInfo.h"
#include "save/AppSaveFileManager.h"
#include "save/PlayerName.h"
#include "save/SaveFileManager.h"
#include "ui/GameOverlay.h"
#include "ui/MessageBox.h"
#include "ui/NameDialog.h"
#include "ui/PurchaseFlow.h"
#include "ui/SFXManager.h"

namespace Tessel {

namespace {

using Talvorin::ApplicationManager;
using Talvorin::AppSaveFileManager;
using Talvorin::SaveFileManager;

struct Managers {
    std::function<SaveFileManager*()> story;
    std::function<AppSaveFileManager*()> app;
    std::function<std::optional<NarrativeInstaller::SceneBook>()> sceneBook;
};

Managers& M() {
    static Managers managers;
    return managers;
}

// Null both before Install has set the getter and while the getter has no manager to give, so
// callers check the result each time.
SaveFileManager* Story() { return M().story ? M().story() : nullptr; }
AppSaveFileManager* App() { return M().app ? M().app() : nullptr; }

// A table read now; held by value, since the loader's copy lives only as long as its pointer.
TierTable Table(const char* path) {
    if (auto table = Talvorin::AssetBundleMan::LoadAsset<TierTable>(path))
        return *table;
    // A table that cannot be loaded becomes an empty one, so callers need no null check.
    return {};
}

// Upright covers a tally of 0 and a missing save slot: 0 gives true, -1 gives false.
void UpdateUprightFlag(Flowchart& flowchart) {
    const Talvorin::SaveFileData* slot = Story() ? Story()->GetCurrSlotSaveData() : nullptr;
    flowchart.SetBooleanVariable(Talvorin::SaveFileData::kIsUpright, !slot || slot->GetUprightReverseValue() >= 0);
}

void SetPlayerVariables(Flowchart& flowchart) {
    if (AppSaveFileManager* app = App()) {
        app->SetFlowchartVariables(flowchart);
        // A recorded name is cleaned before any line shows it.
        flowchart.SetStringVariable(Talvorin::SaveFileData::kNameVariableName,
                                    Talvorin::PlayerName::Clean(app->PlayerName()));
    }
}

void SetupFlowchartVariables(Flowchart& flowchart) {
    if (auto* manager = ApplicationManager::Instance()) {
        if (manager->IsSceneType(Talvorin::SceneType::CharacterRoute) ||
            manager->IsSceneType(Talvorin::SceneType::Prologue))
            flowchart.SetAutoProgress(true);
    }
    // The saved story variables go in first; the player's own values and the upright flag follow,
    // so that current values are written after saved ones.
    if (SaveFileManager* story = Story())
        story->SetFlowchartVariables(flowchart);
    SetPlayerVariables(flowchart);
    UpdateUprightFlag(flowchart);
}

// Moves the current chapter's tally by the weight of the option's point tier: a weight of 2 adds 2
// for an upright choice and -2 for any other typed one. Without a save slot, a chapter in progress
// or its record, nothing changes.
void ApplyChoiceType(Menu& menu) {
    if (menu.ChoiceType() == Talvorin::MenuChoiceType::None)
        return;
    SaveFileManager* story = Story();
    Talvorin::SaveFileData* slot = story ? story->GetCurrSlotSaveData() : nullptr;
    if (!slot)
        return;
    const Talvorin::RouteProgress progress = slot->GetCurrentProgress();
    if (progress.bookIndex < 0 || progress.chapterIndex < 0)
        return; // no chapter in progress: no tally moves
    Talvorin::ChapterSaveData* chapter =
        story->GetChapterData(story->CurrSaveSlot(), progress.bookIndex, progress.chapterIndex);
    if (!chapter)
        return;
    std::int32_t weight = Table(TierTable::kPointTiers).GetCostFromTierIndex(menu.GetPointWeightTier());
    // A negative weight marks a tier outside the table. It is logged and counted as 0, since using
    // it as it is would turn the choice's direction around.
    if (weight < 0) {
        Engine::Debug::LogError("Invalid point tier " + std::to_string(menu.GetPointWeightTier()) + " for " +
                                menu.GetStringId() + ": it weighs 0");
        weight = 0;
    }
    chapter->AddChoiceValue(menu.ChoiceType() == Talvorin::MenuChoiceType::Upright ? weight : -weight);
    // Refreshed at once, so that conditions later in the same flowchart see the new tally.
    if (Flowchart* flowchart = menu.GetFlowchart())
        UpdateUprightFlag(*flowchart);
}

// Builds the key from the flowchart's name and the block's name. The option's text takes no part,
// so rewording a choice keeps its key, while renaming the flowchart or block changes what is
// hashed and can lose track of earlier purchases.
std::uint32_t PaidChoiceHash(Menu& menu) {
    const Flowchart* flowchart = menu.GetFlowchart();
    // Code's stand-in choices live on their choice dialog's object.
    const MenuDialog* dialog = flowchart ? nullptr : MenuDialog::ActiveMenuDialog();
    const std::string object = flowchart ? flowchart->GetName() : dialog ? dialog->gameObject().name() : std::string();
    const Block* block = menu.ParentBlock();
    // A choice without a block (a code-made stand-in) is keyed "<object>_".
    return AppSaveFileManager::GetPaidChoiceHash(object, block ? block->BlockName() : std::string());
}

// The scene map is looked up in lower case, so the name's case does not matter. The main menu is
// accepted without being in the map.
bool IsKnownScene(const std::string& scene) {
    const std::string lower = Runtime::TextInfo::ToLower(scene);
    return lower == "mainmenu" || Talvorin::AssetBundleMan::SceneMap().count(lower) > 0;
}

// Checks and loads one scene's text, and returns whether the scene was built. The context lets the
// loader test asset paths, scene names and tier numbers against the game's real content.
bool BuildStoryScene(std::string_view name, std::string fileText) {
    Engine::SceneCheckContext context;
    context.assetExists = [](std::string_view path) {
        return Talvorin::AssetBundleMan::AssetMap().count(Runtime::TextInfo::ToLower(path)) > 0;
    };
    context.sceneExists = [](std::string_view scene) { return IsKnownScene(std::string(scene)); };
    context.pricingTierCount = std::int32_t(Table(TierTable::kPricingTiers).tiers.size());
    context.pointTierCount = std::int32_t(Table(TierTable::kPointTiers).tiers.size());
    // An empty table, which is also what a failed load gives, is passed on as -1 instead of as a
    // count of zero tiers.
    if (context.pricingTierCount == 0)
        context.pricingTierCount = -1;
    if (context.pointTierCount == 0)
        context.pointTierCount = -1;
    // The built commands keep the text for the texts they point into.
    const auto text = std::make_shared<const std::string>(std::move(fileText));
    std::string error;
    SceneObjects objects;
    if (StorySceneBuilder::Load(text, std::string(name) + ".json", context, objects, error)) {
        // The view is added only once the scene's own objects have loaded, so a refused scene gets
        // none.
        Engine::Templates::Instantiate(StoryView::kTemplatePath);
        return true;
    }
    Engine::Debug::LogError("Story scene refused: " + error);
    // Posted instead of called here, so the scene change does not begin inside the build that is
    // still reporting its failure. The manager is looked up when the posted call runs.
    Engine::MainThread::Post([] {
        if (auto* manager = ApplicationManager::Instance())
            manager->GotoMainMenu();
    });
    return false;
}

class StorySceneFiles final : public Talvorin::ISceneFileBuilder {
public:
    bool Build(std::string_view name, std::string text, Engine::Scene&) override {
        return BuildStoryScene(name, std::move(text));
    }
};

} // namespace

// Call this after Install, which replaces the whole set of getters and so empties this one. While
// it is unset, a choice is free only if its own key was paid for.
void NarrativeInstaller::SetSceneBookSource(std::function<std::optional<SceneBook>()> source) {
    M().sceneBook = std::move(source);
}

void NarrativeInstaller::Install(std::function<SaveFileManager*()> storySave,
                                 std::function<AppSaveFileManager*()> appSave) {
    M() = Managers{std::move(storySave), std::move(appSave), {}}; // the wiring names the scene's book after
    Talvorin::AssetBundleMan::SceneFileBuilder().Set(std::make_shared<StorySceneFiles>());
    StoryView::Register();
    TextLogDialog::Register();

    StoryServices services;
    services.playerName = [] { return App() ? Talvorin::PlayerName::Clean(App()->PlayerName()) : std::string(); };
    services.pronounSet = [] { return App() ? App()->PronounSet() : Talvorin::PronounSet::None; };
    services.gotoMainMenu = [] {
        if (auto* manager = ApplicationManager::Instance())
            manager->GotoMainMenu();
    };
    // Copies the function as it is now, so gotoMainMenu has to be assigned before this line.
    services.endChapter = services.gotoMainMenu; // the chapter-end flow is the story layer's
    services.loadScene = [](const std::string& scene) {
        auto* manager = ApplicationManager::Instance();
        // An unknown scene is turned down before any load begins, and the caller learns of it from
        // the false result.
        if (!manager || !IsKnownScene(scene))
            return false;
        manager->LoadScene(scene);
        return true;
    };
    services.openUrl = [](const std::string& url) { Engine::Device::OpenURL(url); };
    services.unlockIllustration = [](Talvorin::Characters character, std::int32_t index) {
        if (AppSaveFileManager* app = App())
            app->UnlockIllustration(character, index, "Story");
    };
    services.setPlayerVariables = [](Flowchart& flowchart) { SetPlayerVariables(flowchart); };
    services.showNameDialog = [](std::function<void()> onClosed) {
        AppSaveFileManager* app = App();
        // onClosed is passed on as a copy, so it can still be called below when the dialog fails
        // to open. The story waiting on it then continues instead of stalling.
        if (!Talvorin::MessageBox::ShowNameDialog(app ? app->PlayerName() : std::string(),
                                                  app ? app->PronounSet() : Talvorin::PronounSet::None, onClosed)) {
            Engine::Debug::LogError("The name dialog could not be opened");
            onClosed();
        }
    };
    services.loadSprite = [](const std::string& path) {
        return Talvorin::AssetBundleMan::LoadAsset<Engine::Sprite>(path);
    };
    // The most recently enabled flowchart takes a name confirmed in a story scene.
    Talvorin::NameDialog::SetStoryVariablesHook([] {
        const auto& flowcharts = Flowchart::CachedFlowcharts();
        if (!flowcharts.empty())
            SetPlayerVariables(*flowcharts.back());
    });
    StoryServices::Set(std::move(services));

    // Keeps each loaded clip by its lower-case path, so "Theme" and "theme" share one entry. A
    // failed load leaves a null entry, which is tried and logged again on the next request; the
    // null returned makes MusicManager use its silent clip.
    MusicManager::SetClipSource([](const std::string& path) -> std::shared_ptr<Engine::AudioClip> {
        static std::map<std::string, std::shared_ptr<Engine::AudioClip>> loaded;
        auto& clip = loaded[Runtime::TextInfo::ToLower(path)];
        if (!clip)
            clip = Talvorin::AssetBundleMan::LoadAsset<Engine::AudioClip>(path);
        if (!clip)
            Engine::Debug::LogError("Story sound not found: " + path);
        return clip;
    });

    // Each function asks for the music manager when it is called, so installing these does not
    // create it.
    Talvorin::SFXManager::Playback playback;
    playback.playSound = [](const std::string& clip, float volume) {
        MusicManager::Instance().PlaySound(clip, volume);
    };
    playback.playMusic = [](const std::string& clip, bool loop, float fade, float start) {
        MusicManager::Instance().PlayMusic(clip, loop, fade, start);
    };
    playback.playAmbience = [](const std::string& clip, bool loop, float volume) {
        MusicManager::Instance().PlayAmbianceSound(clip, loop, volume);
    };
    playback.stopMusic = [] { MusicManager::Instance().StopMusic(); };
    playback.stopAmbience = [] { MusicManager::Instance().StopAmbiance(); };
    playback.musicObject = [] { return &MusicManager::Instance().gameObject(); };
    Talvorin::SFXManager::SetPlayback(std::move(playback));

    MenuDialog::Services menus;
    menus.applyChoiceType = ApplyChoiceType;
    menus.costOfTier = [](std::int32_t tier) { return Table(TierTable::kPricingTiers).GetCostFromTierIndex(tier); };
    // An owned book makes its choices free before the single choice's key is looked up. With no
    // app save nothing counts as free.
    menus.isChoiceFree = [](Menu& menu) {
        AppSaveFileManager* app = App();
        if (!app)
            return false;
        if (M().sceneBook)
            if (const auto book = M().sceneBook(); book && app->IsBookOwned(book->character, book->book))
                return true;
        return app->IsPaidChoiceOwned(PaidChoiceHash(menu));
    };
    // The same function serves the ownership check above, so a key recorded after payment is the
    // one looked up later.
    menus.paidChoiceKey = PaidChoiceHash;
    menus.addPaidChoice = [](std::uint32_t key) {
        if (AppSaveFileManager* app = App())
            app->AddPaidChoice(key);
    };
    menus.purchase = [](Menu& menu, std::int32_t cost, const std::string& text, std::function<void()> onPaid) {
        // The bare text key, marked with "::", is shown when there is no localization manager.
        std::string confirm = "::payconfirm.juicychoice";
        if (auto* localization = Talvorin::LocalizationManager::Instance())
            confirm = localization->GetText("payconfirm.juicychoice");
        // onPaid is handed to the purchase flow, and nothing is granted here. The confirmation
        // text receives the option's text first and the price second.
        Talvorin::PurchaseFlow::Start(
            Talvorin::IAPItemType::Coins, cost, std::move(onPaid), Talvorin::AppView::StoryJuicyMenu,
            Runtime::Format(confirm, text, std::to_string(cost)), menu.GetStringId(), Talvorin::ItemType::JuicyChoice);
    };
    menus.isHeaderStowed = [] {
        const Talvorin::GameOverlay* overlay = Talvorin::GameOverlay::Instance();
        // Without an overlay the header counts as not stowed.
        return overlay && overlay->IsHeaderStowed();
    };
    menus.toggleHeader = [] {
        if (Talvorin::GameOverlay* overlay = Talvorin::GameOverlay::Instance())
            overlay->ToggleHeader();
    };
    MenuDialog::SetServices(std::move(menus));

    // The first hook fills the variables. The second returns true only when a story save exists
    // and its FastForwardAndStart succeeds; without a save it returns false.
    Flowchart::SetStartHooks({SetupFlowchartVariables, [](Flowchart& flowchart) {
                                  SaveFileManager* story = Story();
                                  return story && story->FastForwardAndStart(flowchart);
                              }});
    FlowchartSignals::OnFlowchartStart().Subscribe([](Flowchart&) {
        if (SaveFileManager* story = Story())
            story->OnFlowchartStart();
    });
    BlockSignals::OnCommandExecute().Subscribe([](Block&, Command& command, int, int) {
        // Only commands that offer the fast-execute interface are reported, by item id; the rest
        // pass unrecorded.
        if (command.AsExecuteFast())
            if (SaveFileManager* story = Story())
                story->OnReplayableCommandExecute(command.ItemId());
    });
    BlockSignals::OnBlockStart().Subscribe([](Block& block) {
        Flowchart* flowchart = block.GetFlowchart();
        SaveFileManager* story = Story();
        // Blocks are reported only while automatic progress is on, which SetupFlowchartVariables
        // switches on for character routes and the prologue. The block's id goes with the
        // flowchart's variables as they stand at its start.
        if (flowchart && story && flowchart->AutoProgress())
            story->OnAutoProgressBlockStart(block.ItemId(), flowchart->SaveVariables());
    });
}

} // namespace Tessel
