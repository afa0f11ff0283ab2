/*
 * Plays story routes without a player and ends the program with a summary line and an exit code.
 * It starts from the main menu through Launch or inside a story scene through StartInCurrentScene,
 * and both paths meet in BeginInScene. From there the narrative signals mostly note what is coming
 * and set a due time, and Update carries out the step when that time is reached. Progress calls
 * Activity; too long without it counts as a stall. StartOver moves to the next listed route, and
 * Finish settles the outcome once.
 */
#include "debug/PlayThroughBot.h"
#include "debug/PlayThroughBotSteps.h"

#include "core/app/ApplicationManager.h"
#include "core/app/PlayerPrefConst.h"
#include "core/bundles/AssetBundleMan.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "foundation/Logger.h"
#include "narrative/Block.h"
#include "narrative/BlockSignals.h"
#include "narrative/Clickable2D.h"
#include "narrative/Flowchart.h"
#include "narrative/MenuDialog.h"
#include "narrative/SayDialog.h"
#include "narrative/TierTable.h"
#include "narrative/commands/EndRouteChapter.h"
#include "narrative/commands/FadeToView.h"
#include "narrative/commands/JuicyMenu.h"
#include "narrative/commands/Menu.h"
#include "narrative/commands/Say.h"
#include "narrative/commands/SayGendered.h"
#include "narrative/commands/SetInteractable.h"
#include "narrative/commands/ShowNameDialog.h"
#include "runtime/TextInfo.h"
#include "story/BookUtils.h"
#include "story/CharacterPopup.h"
#include "story/StoryCatalogue.h"
#include "story/StoryFlow.h"
#include "story/StoryMainView.h"
#include "story/StoryManagers.h"
#include "ui/ModalDialog.h"

#include <cstdio>

namespace Talvorin {

namespace {

// The reference to the live bot, shared by the static entry points; it does not own the bot.
Engine::Ref<PlayThroughBot>& Live() {
    static Engine::Ref<PlayThroughBot> bot;
    return bot;
}

// Unscaled time keeps the waits and the stall check running while game time is slowed or paused.
double Now() { return Engine::Time::UnscaledTimeAsDouble(); }

bool InStoryScene() {
    auto* app = ApplicationManager::Instance();
    return app && (app->IsSceneType(SceneType::Prologue) || app->IsSceneType(SceneType::CharacterRoute));
}

// The open modal dialogs, oldest first.
std::vector<ModalDialog*> OpenDialogs() {
    std::vector<ModalDialog*> open;
    for (auto* dialog : Engine::GameObject::FindObjectsOfType<ModalDialog>(false)) {
        // A dialog already marked for destruction can still be found in the same frame, so it is
        // skipped and not pressed again.
        if (!dialog->gameObject().IsDestroyPending() && dialog->gameObject().activeInHierarchy())
            open.push_back(dialog);
    }
    return open;
}

bool HasGreenButton(const ModalDialog& dialog) {
    return dialog.greenButton0 && dialog.greenButton0->gameObject().activeSelf();
}

std::string TitleOf(const ModalDialog& dialog) { return dialog.title ? dialog.title->text() : std::string(); }

std::int32_t CostOfTier(std::int32_t tier) {
    static std::optional<Tessel::TierTable> table;
    if (!table) {
        // An empty table is put in place before loading, so a missing or unreadable asset is tried
        // once and not at each priced option.
        table.emplace();
        if (auto asset = AssetBundleMan::LoadAsset<TextAsset>(Tessel::TierTable::kPricingTiers)) {
            try {
                table = nlohmann::json::parse(asset->text).get<Tessel::TierTable>();
            } catch (const std::exception&) {
                Logger::LogWarning("The bot could not read the pricing tiers");
            }
        }
    }
    return table->GetCostFromTierIndex(tier);
}

} // namespace

// Only prepares the bot: Update waits for the main menu and its managers, then calls StartRoute.
// The object outlives scene changes, as the route crosses several scenes.
void PlayThroughBot::Launch(const PlayThroughBotOptions& options, const std::string& routeName) {
    Engine::GameObject* object = Engine::GameObject::Create("@PlayThroughBot");
    Engine::Object::DontDestroyOnLoad(object);
    auto& bot = object->AddComponent<PlayThroughBot>();
    bot.mOptions = options;
    bot.mRouteName = routeName;
    bot.mLaunching = true;
    bot.mLastActivity = Now();
    Live() = &bot;
}

PlayThroughBot* PlayThroughBot::StartInCurrentScene(const PlayThroughBotOptions& options) {
    if (Live())
        return nullptr; // one live bot
    if (!InStoryScene()) {
        Logger::LogWarning("The play-through bot starts only in a story scene");
        return nullptr;
    }
    Engine::GameObject* object = Engine::GameObject::Create("@PlayThroughBot");
    Engine::Object::DontDestroyOnLoad(object);
    auto& bot = object->AddComponent<PlayThroughBot>();
    bot.mOptions = options;
    bot.mRouteName = Runtime::TextInfo::ToLower(std::string(Runtime::EnumToString(options.route)));
    bot.mLastActivity = Now();
    // A priced pick would wait on the spend confirmation for ever; the player's setting comes
    // back when the run ends.
    bot.mRestorePayConfirm = Engine::PlayerPrefs::GetInt(PlayerPrefConst::PREF_PURCHASECONFIRM_TOGGLE, 1);
    // The old value was read first. A preference that was not stored reads as 1, so 1 is what gets
    // written back.
    Engine::PlayerPrefs::SetInt(PlayerPrefConst::PREF_PURCHASECONFIRM_TOGGLE, 0);
    Live() = &bot;
    bot.BeginInScene();
    return &bot;
}

PlayThroughBot* PlayThroughBot::Instance() { return Live().Get(); }

// For a program that is closing while the bot still runs: the run counts as stalled and the code
// becomes 1, whatever was passed in. The outcome is set directly because Finish would ask for
// another quit. With no bot, or a finished one, the given code passes through.
int PlayThroughBot::ReportAtExit(int exitCode) {
    PlayThroughBot* bot = Instance();
    if (!bot || bot->mOutcome != Outcome::Running)
        return exitCode;
    bot->mOutcome = Outcome::Stalled;
    bot->PrintSummary();
    return 1;
}

void PlayThroughBot::OnDestroy() {
    RestorePayConfirm();
    // Another bot may have taken the slot since, and its reference must not be cleared.
    if (Live().Get() == this)
        Live() = nullptr;
}

void PlayThroughBot::RestorePayConfirm() {
    if (!mRestorePayConfirm)
        return;
    Engine::PlayerPrefs::SetInt(PlayerPrefConst::PREF_PURCHASECONFIRM_TOGGLE, *mRestorePayConfirm);
    // Forgetting the value makes a second call harmless: Finish restores it first and OnDestroy
    // calls here again.
    mRestorePayConfirm.reset();
}

void PlayThroughBot::Activity() { mLastActivity = Now(); }

void PlayThroughBot::PrintSummary() const {
    std::printf("mirelo: bot %s %s chapters %d picks %d credits %d\n",
                mOutcome == Outcome::Completed ? "completed" : "stalled", mRouteName.c_str(), mChapters, mPicks,
                mCredits ? 1 : 0);
    // The program may quit right after this, so the line is pushed out at once.
    std::fflush(stdout);
}

void PlayThroughBot::Finish(Outcome outcome) {
    // The first outcome stands; later calls neither print again nor change the exit code.
    if (mOutcome != Outcome::Running)
        return;
    mOutcome = outcome;
    mActive = false;
    RestorePayConfirm();
    PrintSummary();
    // A stall quits at once with code 1. A completed run only sets a time, and Update quits with
    // code 0 when it is reached.
    if (outcome == Outcome::Stalled)
        Engine::Application::Quit(1);
    else
        mQuitAt = Now() + kQuitDelay;
}

void PlayThroughBot::StartRoute() {
    auto* story = StoryManagers::Story();
    if (!story)
        return;
    Engine::PlayerPrefs::SetInt(PlayerPrefConst::PREF_PURCHASECONFIRM_TOGGLE, 0);
    // The route's number doubles as its save slot, and slot 0 is treated as the prologue in the
    // steps below.
    mSlot = static_cast<std::int32_t>(mOptions.route);
    story->SetCurrSaveSlot(mSlot);
    SaveFileData* record = story->GetCurrSlotSaveData();
    const CharacterRouteData* route = StoryCatalogue::Routes().Route(mOptions.route);
    if (!record || !route || route->books.empty()) {
        Logger::LogError("The bot has no route " + mRouteName + " to play");
        Finish(Outcome::Stalled);
        return;
    }
    // Set before any scene or dialog is opened, so Update does not start the route a second time
    // and turns to pressing start dialogs instead.
    mStartRequested = true;
    const RouteProgress current = record->GetCurrentProgress();
    if (mOptions.route == Characters::None) {
        // A record without progress starts at book 0, chapter 0.
        const RouteProgress at = current.HasProgress() ? current : RouteProgress(0, 0);
        StoryFlow::Get().GotoPrologueScene(at.bookIndex, at.chapterIndex);
        return;
    }
    // With the story home shown the bot goes through the route popup's start, as a player would.
    if (auto* home = Engine::GameObject::FindObjectOfType<StoryMainView>()) {
        CharacterPopup* popup = home->OpenRoutePopup(mOptions.route);
        if (popup && popup->NormalActionBtn && popup->NormalActionBtn->gameObject().activeInHierarchy()) {
            popup->NormalActionBtn->Press();
            return;
        }
        // The popup offered no usable start button, so it is closed and the chapter dialog is
        // opened directly for the next chapter to play.
        home->CloseRoutePopup();
    }
    const RouteProgress at = BookUtils::GetNextChapterToPlay(*record, *route);
    StoryFlow::Get().ShowChapterDialog(at.bookIndex, at.chapterIndex, {}, false, AppView::Wheel);
}

// Called on each Update in the main menu once a start was requested, until a story scene opens. It
// presses the first open dialog that has a green button, and the key is added before the press so
// that it is there to be spent.
bool PlayThroughBot::PressStartDialog() {
    for (ModalDialog* dialog : OpenDialogs()) {
        if (HasGreenButton(*dialog)) {
            // As at every chapter end: the start's key is the bot's to give.
            if (auto* app = StoryManagers::App())
                app->AddKeys(1, true);
            dialog->greenButton0->Press();
            Activity();
            return true;
        }
    }
    return false;
}

void PlayThroughBot::BeginInScene() {
    mActive = true;
    mStartSceneName = Engine::SceneManager::ActiveSceneName();
    if (auto* story = StoryManagers::Story()) {
        mSlot = story->CurrSaveSlot();
        // Kept so that StartOver can send later routes back to where the first one began.
        if (const SaveFileData* record = story->GetCurrSlotSaveData())
            mStartPosition = record->GetCurrentProgress();
    }
    if (mOptions.routes)
        Logger::Log("On route " + std::to_string(mRouteIndex) + "/" + std::to_string(mOptions.routes->size()));
    // The subscriptions stay in place across scene changes, so StartOver and checkpoint reloads do
    // not come through here again.
    mBlockStart = Tessel::BlockSignals::OnBlockStart().Listen([this](Tessel::Block& block) { OnBlockStart(block); });
    mCommandExecute = Tessel::BlockSignals::OnCommandExecute().Listen(
        [this](Tessel::Block& block, Tessel::Command& command, int, int) { OnCommandExecute(block, command); });
    mCreditsStart = StoryFlow::OnCreditsStart().Listen([this] { mCredits = true; });
    Activity();
}

void PlayThroughBot::OnBlockStart(Tessel::Block& block) {
    if (!mActive)
        return;
    Activity();
    ++mBlockCount;
    Tessel::Flowchart* flowchart = block.GetFlowchart();
    // Before any of its commands runs, in each scene (and each reload) the bot plays.
    if (flowchart && mDisabledIn.Get() != flowchart) {
        // Remembering the flowchart keeps its later blocks from repeating the work; a new scene
        // brings another flowchart and so another pass.
        mDisabledIn = flowchart;
        PlayThroughBotSteps::DisableCommandTypes(*flowchart, mOptions.disableCommandTypes);
    }
    // The reload resumes at this same block, which then arrives as block 1 of the new scene.
    // Requiring a count above 1 lets it run, where otherwise it would reload without end. A
    // negative mReloadAt means no reload is pending.
    if (mOptions.reloadAtCheckpoint && mBlockCount > 1 && flowchart && flowchart->AutoProgress() && mReloadAt < 0) {
        // The save stored this block as the resume point already: the reload resumes here.
        block.Stop();
        mBlockCount = 0;
        mMenuFlag = false;
        // Waits set by the stopped block would otherwise come due in the reloaded scene.
        ClearSceneSteps();
        mReloadScene = Engine::SceneManager::ActiveSceneName();
        mReloadAt = Now() + 1.0;
    }
}

// Menus, reading cards, the name dialog and chapter ends only set a due time here, which leaves
// the command time to bring up what the bot will press.
void PlayThroughBot::OnCommandExecute(Tessel::Block& block, Tessel::Command& command) {
    if (!mActive)
        return;
    // Coins for the option's price are added while the menu is being built, ahead of any pick.
    // There is no return, so the command still goes through the tests below.
    if (auto* juicy = dynamic_cast<Tessel::JuicyMenu*>(&command)) {
        // Only a real price is paid in; a tier outside the table answers -1.
        if (const std::int32_t cost = CostOfTier(juicy->GetTier()); cost > 0) {
            if (auto* app = StoryManagers::App())
                app->AddCoins(cost);
        }
    }
    if (dynamic_cast<Tessel::Say*>(&command) || dynamic_cast<Tessel::SayGendered*>(&command)) {
        Activity();
        return;
    }
    if (dynamic_cast<Tessel::Menu*>(&command)) {
        // Several Menu commands in a row build up one menu. The first sets the wait and notes the
        // block; the others just add options.
        if (!mMenuFlag) {
            mMenuFlag = true;
            mMenuBlock = &block;
            mMenuAt = Now() + kMenuWaitTime;
        }
        return;
    }
    if (auto* interactable = dynamic_cast<Tessel::SetInteractable*>(&command)) {
        if (PlayThroughBotSteps::PressTitleTarget(*interactable))
            Activity();
        return;
    }
    if (auto* fade = dynamic_cast<Tessel::FadeToView*>(&command)) {
        if (Tessel::Clickable2D* card = PlayThroughBotSteps::FindReadingCard(*fade)) {
            mReadingCard = card;
            mReadingAt = Now() + kReadingWaitTime;
        }
        return;
    }
    if (dynamic_cast<Tessel::ShowNameDialog*>(&command)) {
        // The dialog opens only when the name or the pronouns are missing; then it is answered.
        mNameDialogAt = Now() + kPopupWaitTime;
        return;
    }
    if (dynamic_cast<Tessel::EndRouteChapter*>(&command)) {
        // Counts chapters whose end was reached, even if the next one then fails to start.
        ++mChapters;
        mChapterEndAt = Now() + kPopupWaitTime;
        Activity();
    }
}

// Answers the open menu in one of two ways: by the listed route when routes are given, otherwise
// at random among the options that can be pressed.
void PlayThroughBot::PickMenuOption() {
    mMenuFlag = false;
    Tessel::MenuDialog* menu = Tessel::MenuDialog::ActiveMenuDialog();
    if (!menu || menu->Options().empty())
        return;
    const auto& options = menu->Options();
    if (mOptions.routes) {
        const auto& routes = *mOptions.routes;
        std::optional<std::size_t> pick;
        if (mRouteIndex < std::int32_t(routes.size()) &&
            mChoiceIndex < std::int32_t(routes[std::size_t(mRouteIndex)].size()) && mMenuBlock) {
            // A route entry is the index of a Menu command in the block, not the position of an
            // option. With a route of {4, 9}, the first menu takes the option made by command 4 of
            // its block and the second the one made by command 9.
            const std::int32_t c = routes[std::size_t(mRouteIndex)][std::size_t(mChoiceIndex)];
            const auto& commands = mMenuBlock->CommandList();
            if (c >= 0 && std::size_t(c) < commands.size()) {
                if (auto* target = dynamic_cast<Tessel::Menu*>(commands[std::size_t(c)].get())) {
                    for (std::size_t i = 0; i < options.size(); ++i) {
                        if (options[i].menu == target && !options[i].hidden)
                            pick = i;
                    }
                }
            }
        }
        // An entry that is out of range, names no Menu, or leads to a hidden or refused option
        // ends this route, and the bot goes on to the next.
        if (!pick || !menu->Pick(*pick)) {
            Logger::LogWarning("Found invalid route " + std::to_string(mRouteIndex));
            StartOver();
            return;
        }
        ++mChoiceIndex;
        ++mPicks;
        Activity();
        return;
    }
    std::vector<std::size_t> pickable;
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (!options[i].hidden && options[i].interactable)
            pickable.push_back(i);
    }
    // Activity is not called here, so a menu that stays without a usable option ends in a stall.
    if (pickable.empty())
        return;
    // The draw is over the filtered list, which is then mapped back. If option 0 of three is
    // hidden, the list is {1, 2} and a draw of 1 picks option 2.
    const std::size_t choice = pickable[std::size_t(Engine::Random::Range(0, int(pickable.size())))];
    if (menu->Pick(choice)) {
        ++mPicks;
        Activity();
    } else {
        Logger::LogWarning("The bot could not press option " + std::to_string(choice));
    }
}

// Decides what follows a finished chapter: wait for a dialog, go on to the next chapter, or start
// the next route. The due time is cleared first because a branch below may set it again.
void PlayThroughBot::ChapterEndStep() {
    mChapterEndAt = -1;
    auto dialogs = OpenDialogs();
    for (ModalDialog* dialog : dialogs) {
        if (TitleOf(*dialog).find("TO BE CONTINUED") != std::string::npos) {
            // The story has no further chapter, so the dialog is removed unpressed and the route
            // counts as done.
            Engine::Object::Destroy(&dialog->gameObject());
            StartOver();
            return;
        }
    }
    ModalDialog* dialog = nullptr;
    // The loop has no break, so with several dialogs the newest one with a green button is taken.
    for (ModalDialog* open : dialogs) {
        if (HasGreenButton(*open))
            dialog = open;
    }
    if (!dialog) {
        if (!dialogs.empty()) {
            // A download's progress dialog has no button yet: look again shortly.
            mChapterEndAt = Now() + kPopupWaitTime;
            return;
        }
        // The prologue goes on to its next chapter by itself: that counts as confirmed.
        if (mSlot == 0) {
            // With a sceneLength of 3, indices 0 and 1 go on and index 2 starts over, which makes
            // three chapters for each route.
            if (mOptions.sceneLength && mCurrentSceneIndex >= *mOptions.sceneLength - 1)
                StartOver();
            else
                ++mCurrentSceneIndex;
        }
        return;
    }
    // Without a sceneLength the route runs on until the story itself ends. The key goes in before
    // the press, which may spend it.
    if (!mOptions.sceneLength || mCurrentSceneIndex < *mOptions.sceneLength - 1) {
        if (auto* app = StoryManagers::App())
            app->AddKeys(1, true);
        ++mCurrentSceneIndex;
        dialog->greenButton0->Press();
        Activity();
        return;
    }
    // The chapter limit is reached, so the dialog is removed without confirming the next chapter.
    Engine::Object::Destroy(&dialog->gameObject());
    StartOver();
}

// Drops the pending card and name dialog steps. The menu flag is not included, so both callers
// clear it themselves.
void PlayThroughBot::ClearSceneSteps() {
    mReadingAt = -1;
    mReadingCard = nullptr;
    mNameDialogAt = -1;
}

void PlayThroughBot::StartOver() {
    // Without routes a single pass is the whole run. With three routes, indices 0 and 1 move on
    // and index 2 completes it.
    if (!mOptions.routes || mRouteIndex >= std::int32_t(mOptions.routes->size()) - 1) {
        Logger::Log("All routes completed!");
        Finish(Outcome::Completed);
        return;
    }
    mCurrentSceneIndex = 0;
    ++mRouteIndex;
    mChoiceIndex = 0;
    mMenuFlag = false;
    mBlockCount = 0;
    ClearSceneSteps();
    auto* story = StoryManagers::Story();
    if (story) {
        story->SetCurrSaveSlot(mSlot);
        // Progress left by the last route is wiped, so the next one does not inherit it.
        if (SaveFileData* record = story->GetCurrSlotSaveData())
            record->ClearCurrentProgress();
    }
    Logger::Log("On route " + std::to_string(mRouteIndex) + "/" + std::to_string(mOptions.routes->size()));
    mRestarting = true;
    // Each route begins where the bot first took over, or at book 0, chapter 0 when there was no
    // progress then.
    const RouteProgress at = mStartPosition.HasProgress() ? mStartPosition : RouteProgress(0, 0);
    if (mSlot == 0)
        StoryFlow::Get().GotoPrologueScene(at.bookIndex, at.chapterIndex);
    else
        StoryFlow::Get().GotoRouteScene(at.bookIndex, at.chapterIndex);
    Activity();
}

void PlayThroughBot::Update() {
    const double now = Now();
    // After the outcome is settled, the delayed quit is all that is left to do.
    if (mOutcome != Outcome::Running) {
        if (mQuitAt >= 0 && now >= mQuitAt) {
            mQuitAt = -1;
            Engine::Application::Quit(0);
        }
        return;
    }
    const std::string& scene = Engine::SceneManager::ActiveSceneName();
    // While launching, the main menu is the starting point. Once the bot is active, the same scene
    // means that the story is over, so this flag has to drop as soon as a story scene opens.
    if (mLaunching) {
        if (!mStartRequested && scene == "mainmenu" && StoryManagers::Story() && StoryManagers::App()) {
            StartRoute();
            return;
        }
        if (mStartRequested && InStoryScene()) {
            mLaunching = false;
            BeginInScene();
        } else if (mStartRequested && scene == "mainmenu") {
            PressStartDialog();
        }
    } else if (mActive && scene == "mainmenu") {
        // The chapter-end flow brought the main menu: the credits or the prologue's last dialog.
        Finish(Outcome::Completed);
        return;
    }
    // Tested before the loading check below, so a start that hangs or a scene that does not finish
    // loading also ends in a stall.
    if (now - mLastActivity > kStallTime) {
        Finish(Outcome::Stalled);
        return;
    }
    if (!mActive || scene == "loading")
        return;
    // While a reload is pending, the steps below are held back, because they would act on the
    // scene about to be replaced.
    if (mReloadAt >= 0) {
        if (now >= mReloadAt) {
            mReloadAt = -1;
            if (auto* app = ApplicationManager::Instance())
                app->LoadScene(mReloadScene);
            Activity();
        }
        return;
    }
    // Moves on only when the writer waits for input, so a line still being written is left to
    // finish.
    if (Tessel::SayDialog* say = Tessel::SayDialog::ActiveSayDialog(); say && say->writer.IsWaitingForInput()) {
        say->NextLine();
        Activity();
    }
    if (mMenuFlag && mMenuAt >= 0 && now >= mMenuAt) {
        // The time is cleared before the step, so one wait leads to one pick.
        mMenuAt = -1;
        PickMenuOption();
    }
    if (mReadingAt >= 0 && now >= mReadingAt) {
        mReadingAt = -1;
        // The card may have been destroyed during the wait; then there is nothing to tap and no
        // activity to report.
        if (Tessel::Clickable2D* card = mReadingCard.Get()) {
            PlayThroughBotSteps::TapCard(*card);
            Activity();
        }
        mReadingCard = nullptr;
    }
    if (mNameDialogAt >= 0 && now >= mNameDialogAt) {
        mNameDialogAt = -1;
        // When no dialog was answered, the stall clock is left alone.
        if (PlayThroughBotSteps::AnswerNameDialog())
            Activity();
    }
    // ChapterEndStep clears this time itself and may set it again, so it is not reset here.
    if (mChapterEndAt >= 0 && now >= mChapterEndAt)
        ChapterEndStep();
}

} // namespace Talvorin
