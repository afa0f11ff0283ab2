/*
 * Runs the story home: it lays out the prologue button and the ring of route buttons from the
 * saved prologue state, and turns taps into an opened prologue or chapter. Initialize shows the
 * state first and wires the buttons afterwards; right after the prologue's end a shrink transition
 * and a tutorial come between the two. Prologue taps pass a version check, then StoryStart and
 * OpenStory; route taps open a popup whose callbacks lead to the character view or the chapter
 * dialog. Shutdown undoes the wiring, so that a later Initialize can start over.
 */
#include "story/StoryMainView.h"

#include <cmath>
#include <numbers>

#include "core/analytics/AnalyticsSystem.h"
#include "core/analytics/CustomAnalytic.h"
#include "core/analytics/VisitedEvent.h"
#include "core/app/ApplicationManager.h"
#include "core/app/UITemplateKit.h"
#include "core/localization/LocalizationManager.h"
#include "core/seams/ITooltipMan.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Tasks.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "foundation/Logger.h"
#include "runtime/TextInfo.h"
#include "save/SaveServices.h"
#include "save/SaveVersionUpdates.h"
#include "story/BookConsts.h"
#include "story/BookUtils.h"
#include "story/CharacterPopup.h"
#include "story/CharacterPopupManager.h"
#include "story/CharacterRouteButton.h"
#include "story/CharacterRouteButtonTemplate.h"
#include "story/IVideoAdButton.h"
#include "story/PrologueEvent.h"
#include "story/StoryCatalogue.h"
#include "story/StoryFlow.h"
#include "story/StoryManagers.h"
#include "story/StoryMenuData.h"
#include "story/StoryNeighbours.h"
#include "story/StoryView.h"
#include "story/TalesButton.h"
#include "ui/MenuScreenSetup.h"
#include "ui/ModalBuilder.h"
#include "ui/UIAssetPaths.h"
#include "ui/UIHost.h"

namespace Talvorin {

namespace {

// Without a localization manager the key itself is shown behind a marker: "app.routeinfo.desc2"
// becomes "::app.routeinfo.desc2".
std::string Text(const std::string& key) {
    auto* loc = LocalizationManager::Instance();
    return loc ? loc->GetText(key) : "::" + key;
}

// Makes the button square; one without a RectTransform keeps its size.
void SetSize(Engine::Button& button, float size) {
    if (auto* rect = button.gameObject().GetComponent<Engine::RectTransform>())
        rect->SetSizeDelta({size, size});
}

} // namespace

Characters StoryMainView::lastCharacter = Characters::None;
bool StoryMainView::processingStoryMenuSetup = false;

namespace {

// Both statics outlive any single view, so the reset callback has to put them back to their start
// values.
const Engine::ResetRegistration kReset{"Talvorin.StoryMainView", [] {
                                           StoryMainView::lastCharacter = Characters::None;
                                           StoryMainView::processingStoryMenuSetup = false;
                                       }};

} // namespace

// The state is laid out before anything is wired, because SetStoryMenuState decides whether the
// transition runs. If it does, PostTutorialMenuSetup is left to the transition's completion.
void StoryMainView::Initialize() {
    if (mbInit)
        return;
    UIMenuView::Initialize();
    VisitedEvent visited(AppView::StoryMenu);
    AnalyticsSystem::RecordEvent(visited);
    SetStoryMenuState();
    // After the prologue's end the transition and its tutorial come first; they start the rest.
    if (!mTransition.IsActive())
        PostTutorialMenuSetup();
}

// Reached from Initialize or, after the transition, from the tutorial's callback. The mbInit test
// keeps a second arrival from subscribing twice. Both prologue buttons get the same handler,
// whichever of them is visible.
void StoryMainView::PostTutorialMenuSetup() {
    if (mbInit)
        return;
    for (auto* button : {prologueButton.Get(), afterPrologueButton.Get()}) {
        if (button) {
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener([this] { onPrologueButtonClick(); });
        }
    }
    // The controller is made once and kept until Shutdown drops it. The factory may give none,
    // hence the second test before subscribing.
    if (rewardVideoAdBtn && !_videoAdButton) {
        _videoAdButton = StoryNeighbours::HomeLiveOps()->CreateVideoAdButton(*rewardVideoAdBtn);
        if (_videoAdButton) {
            _videoAdButton->OnClicked.Subscribe([] {
                UIHost::PlayButtonClick();
                CustomAnalytic clicked("watch_ad_clicked");
                AnalyticsSystem::RecordEvent(clicked);
            });
        }
    }
    if (Engine::Button* tales = talesButton ? talesButton->MainButton() : nullptr) {
        tales->onClick.RemoveAllListeners();
        tales->onClick.AddListener([this] { onTalesButtonClick(); });
    }
    // Set before the check below: even when another start-of-menu sequence is still running, this
    // view counts as wired and only the sequence is skipped.
    mbInit = true;
    mAdRefresh = std::make_shared<Engine::Subscription>(
        StoryNeighbours::HomeLiveOps()->OnShouldRefreshVideoAdButton([this] { RefreshVideoAdButtonSync(); }));
    if (processingStoryMenuSetup)
        return;
    Engine::Forget(StartOfMenuSequence());
}

// Static and free of view members, so a view shut down midway does not affect it; only the shared
// flag tells that it is still running.
Engine::Task<void> StoryMainView::StartOfMenuSequence() {
    processingStoryMenuSetup = true;
    // Whatever step fails, the flag is cleared: the hosted features are offered again next time.
    try {
        co_await StoryNeighbours::HomeSetup()->RunHomeSetup();
    } catch (const std::exception& e) {
        Logger::LogError(std::string("The story home's start-of-menu sequence stopped: ") + e.what());
    }
    processingStoryMenuSetup = false;
}

// The local copy of the shared pointer keeps the controller alive across the wait, even if
// Shutdown resets the member meanwhile.
Engine::Task<void> StoryMainView::RefreshVideoAdButton() {
    if (auto controller = _videoAdButton)
        co_await controller->Refresh();
}

void StoryMainView::RefreshVideoAdButtonSync() { Engine::Forget(RefreshVideoAdButton()); }

void StoryMainView::onCrossPromoButtonClick() {
    VisitedEvent visited(AppView::AppCrossPromoPopup);
    AnalyticsSystem::RecordEvent(visited);
    UIHost::PlayButtonClick();
    StoryNeighbours::HomeLiveOps()->ShowCrossPromo(crossPromoSprite);
}

// Subscriptions and the transition end before the buttons lose their listeners and the ring is
// destroyed. Clearing mbInit lets the next Initialize wire everything again.
void StoryMainView::Shutdown() {
    if (_videoAdButton)
        _videoAdButton->Dispose();
    _videoAdButton.reset();
    if (mAdRefresh)
        mAdRefresh->Dispose();
    mAdRefresh.reset();
    // A transition cut short still gives the input back (its kill callback).
    if (mTransition.IsActive())
        mTransition.Kill(false);
    for (auto* button : {prologueButton.Get(), afterPrologueButton.Get(),
                         talesButton ? talesButton->MainButton() : nullptr, crossPromoButton.Get()}) {
        if (button)
            button->onClick.RemoveAllListeners();
    }
    CloseRoutePopup();
    DestroyCharacterBtns();
    mbInit = false;
    UIMenuView::Shutdown();
}

// Chooses between the first-time layout, the layout after the prologue and the transition from one
// to the other. Without an app save manager the state counts as unplayed, so the big button and a
// locked ring are shown.
void StoryMainView::SetStoryMenuState() {
    AppSaveFileManager* app = StoryManagers::App();
    SaveFileManager* story = StoryManagers::Story();
    const PrologueState state = app ? app->PrologueState() : PrologueState::Unplayed;
    // The play count decides the layout, not the state. During a replay the state is ContinuePlay
    // again while the count stays above 0, so the routes remain unlocked and the small button
    // stays.
    const bool prologueDone = app && app->ProloguePlayCount() > 0;
    if (crossPromoButton) {
        crossPromoButton->onClick.RemoveAllListeners();
        crossPromoButton->onClick.AddListener([this] { onCrossPromoButtonClick(); });
    }
    // The transition sets up the whole screen by itself, so the normal layout below is skipped.
    // The cross-promo button is wired above this return to work on both paths.
    if (state == PrologueState::Finished && app) {
        PlayEndOfPrologueTransition();
        return;
    }
    SetupCharacterBtns(!prologueDone);
    if (prologueButton) {
        SetSize(*prologueButton, kBigPrologueSize);
        prologueButton->gameObject().SetActive(!prologueDone);
        if (prologueDone)
            prologueButton->onClick.RemoveAllListeners();
    }
    if (afterPrologueButton) {
        SetSize(*afterPrologueButton, kSmallPrologueSize);
        afterPrologueButton->gameObject().SetActive(prologueDone);
        if (!prologueDone)
            afterPrologueButton->onClick.RemoveAllListeners();
    }
    if (prologueProgressFill) {
        // The fill appears only in a first run that has begun; an unplayed prologue and a replay
        // show none.
        const bool shown = !prologueDone && state != PrologueState::Unplayed;
        prologueProgressFill->gameObject().SetActive(shown);
        if (shown)
            prologueProgressFill->SetFillAmount(
                BookUtils::GetPrologueProgress(story ? story->GetSaveData(0) : nullptr, state));
    }
    // The tales stay locked until the prologue is done and some book 6 is completed; a missing
    // story save manager also locks them.
    const bool talesLocked = !prologueDone || !story || !story->HasCompletedAnyBook6();
    if (talesButton)
        talesButton->EnableHighlight(prologueDone && app && app->AnyUnreadTalesScene(), talesLocked);
    if (routeInformationText)
        routeInformationText->SetText(Text(prologueDone ? "app.routeinfo.desc2" : "app.prologuerouteinfo.desc"));
    if (prologueDone)
        RunTutorials();
}

// Offers at most one of two tutorials per call. The tales tutorial is tried only if the first was
// not started and a book 6 is completed. A player without a started route never reaches the first
// check, since the && stops before it.
void StoryMainView::RunTutorials() {
    SaveFileManager* story = StoryManagers::Story();
    auto* manager = ApplicationManager::Instance();
    if (!story || !manager)
        return;
    ITooltipMan& tutorials = manager->TooltipMan();
    const bool started = story->HasStartedRoute() && tutorials.CheckTooltip(FTUE::NavTabs_And_Tales, nullptr);
    if (!started && story->HasCompletedAnyBook6())
        tutorials.CheckTooltip(FTUE::TalesButton, nullptr);
}

// Begins with the look before the prologue's end, big button and full progress bar, but with the
// ring already unlocked. The caller has made sure that the app save manager exists. Input stays
// blocked until the sequence completes or is killed.
void StoryMainView::PlayEndOfPrologueTransition() {
    IUIHost& host = *UIHost::Get();
    mTransitionToken = host.RequestBlockInput();
    if (prologueButton) {
        prologueButton->onClick.RemoveAllListeners();
        prologueButton->gameObject().SetActive(true);
    }
    // The small button takes the big one's place once it has shrunk.
    if (afterPrologueButton) {
        SetSize(*afterPrologueButton, kSmallPrologueSize);
        afterPrologueButton->gameObject().SetActive(false);
    }
    SetupCharacterBtns(false);
    if (talesButton)
        talesButton->EnableHighlight(StoryManagers::App()->AnyUnreadTalesScene(), true);
    if (prologueProgressFill) {
        prologueProgressFill->gameObject().SetActive(true);
        prologueProgressFill->SetFillAmount(1);
    }
    if (routeInformationText)
        routeInformationText->SetText(Text("app.routeinfo.desc2"));
    // Runs from both the completion and the kill callback. The token goes to -1 after the first
    // call, so a second one unblocks nothing.
    auto release = [this] {
        if (mTransitionToken >= 0)
            UIHost::Get()->RequestUnblockInput(mTransitionToken);
        mTransitionToken = -1;
    };
    mTransition = Engine::Tweens::Sequence();
    // The size is set to 430 first, so the shrink to 159.8 starts from the same place whatever
    // size the button had.
    if (auto* rect = prologueButton ? prologueButton->gameObject().GetComponent<Engine::RectTransform>() : nullptr) {
        rect->SetSizeDelta({kBigPrologueSize, kBigPrologueSize});
        auto shrink = Engine::DOSizeDelta(*rect, {kSmallPrologueSize, kSmallPrologueSize}, TransitionDuration);
        shrink.SetEase(Engine::Ease::OutCubic);
        mTransition.Insert(0, shrink);
    } else {
        // With no button to shrink, an empty interval of the same length still gives the sequence
        // a duration before its completion step.
        mTransition.AppendInterval(TransitionDuration);
    }
    // Moving the state on to TransitionPlayed is what keeps the transition from playing at the
    // next Initialize. If Shutdown cuts it short, the state stays Finished and it plays again. The
    // input is released before the tutorial is asked for, so the tutorial does not start under
    // this block.
    mTransition.OnComplete([this, release] {
        if (AppSaveFileManager* app = StoryManagers::App())
            app->SetPrologueState(PrologueState::TransitionPlayed);
        if (prologueButton)
            prologueButton->gameObject().SetActive(false);
        if (afterPrologueButton)
            afterPrologueButton->gameObject().SetActive(true);
        SaveServices::RequestSaveAppData(false);
        release();
        auto* manager = ApplicationManager::Instance();
        Engine::Ref<StoryMainView> self = this;
        // Wiring follows whether or not the tutorial was shown, as the bool is ignored. The
        // reference is tested because the view may be gone by the time the tutorial answers.
        auto next = [self](bool) {
            if (self)
                self->PostTutorialMenuSetup();
        };
        if (manager)
            manager->TooltipMan().CheckTooltip(FTUE::Prologue_And_Routes, next);
        else
            next(false);
    });
    mTransition.OnKill(release);
    mTransition.Play();
}

// Rebuilds the ring from the shipped menu data, dropping the old buttons first so that repeated
// calls do not stack them.
void StoryMainView::SetupCharacterBtns(bool locked) {
    DestroyCharacterBtns();
    if (!buttonContainer)
        return;
    const auto& entries = StoryMenuData::Shipped().characterButtons;
    if (entries.empty())
        return;
    // Angles from straight up, counter-clockwise positive: the first entry sits one step to the
    // left of the top, and each next one a step clockwise. A skipped entry keeps its place.
    const float step = -360.0f / float(entries.size());
    // With six entries the step is -60, so the angles run 60, 0, -60 and on to -240. At radius 200
    // the first button lands at about (-173, 100), the second at (0, 200) and the third at (173,
    // 100). The sine is negated because positive angles turn left.
    float degrees = -step;
    for (const auto& entry : entries) {
        const float angle = degrees * std::numbers::pi_v<float> / 180.0f;
        // Advanced before the skip below, which is how a skipped entry leaves its gap in the ring.
        degrees += step;
        const Characters character = entry.character;
        if (character == Characters::None || character == Characters::Max)
            continue;
        const std::string name(Runtime::EnumToString(character));
        const std::string lower = Runtime::TextInfo::ToLower(name);
        CharacterRouteButton& routeButton = CharacterRouteButtonTemplate::Build(
            *buttonContainer, "story_" + lower + "_btn", {-kRadius * std::sin(angle), kRadius * std::cos(angle)}, name);
        const auto& sprites = entry.highlight;
        routeButton.Setup(character,
                          {sprites.normalDefault.GetInstance(), sprites.normalPressed.GetInstance(),
                           sprites.highlightedDefault.GetInstance(), sprites.highlightedPressed.GetInstance()},
                          locked);
        Engine::Button& button = *routeButton.MainButton();
        // A locked button is shown but gets no tap listener; unlocking means building the ring
        // again with locked set to false.
        if (!locked) {
            Engine::Ref<CharacterRouteButton> tapped = &routeButton;
            button.onClick.AddListener([this, character, tapped] {
                UIHost::PlayButtonClick();
                if (tapped)
                    ShowCharacterButtonPopup(character, *tapped);
            });
        }
        charButtons.emplace_back(&button);
    }
}

// Entries whose button is already gone are passed over. The list is cleared at the end, so
// RouteButton finds nothing until the next build.
void StoryMainView::DestroyCharacterBtns() {
    for (auto& button : charButtons) {
        if (button) {
            button->onClick.RemoveAllListeners();
            Engine::Object::Destroy(&button->gameObject());
        }
    }
    charButtons.clear();
}

// Compares the saved prologue version with the highest one in the catalogue. With version 2 saved
// and 3 available, a prologue in progress first shows the notice, while any other state resets the
// old save silently. An up-to-date save goes straight to start.
void StoryMainView::onPrologueButtonClick() {
    AppSaveFileManager* app = StoryManagers::App();
    if (!app || !StoryManagers::Story())
        return;
    const std::int32_t highest = StoryCatalogue::Routes().GetPrologueHighestVersion();
    const bool inPrologue = app->PrologueState() == PrologueState::ContinuePlay;
    const bool oldSave = app->PrologueVersion() < highest;
    Engine::Ref<StoryMainView> self = this;
    // Must run after ResetOldPrologueSave, which reports the saved version as the old one; writing
    // the new version earlier would make both numbers in the event equal.
    auto start = [self, highest] {
        if (AppSaveFileManager* wallet = StoryManagers::App())
            wallet->SetPrologueVersion(highest);
        if (self)
            self->StoryStart();
    };
    if (inPrologue && oldSave) {
        // Any way the notice closes, the outdated progress goes before the prologue opens.
        ModalBuilder()
            .Description("app.prologue.reset")
            .GreenButton0(ButtonType::Default, "app.ok")
            .ModalCallback([start](ModalButton) {
                ResetOldPrologueSave();
                start();
            });
        return;
    }
    if (oldSave)
        ResetOldPrologueSave();
    start();
}

void StoryMainView::ResetOldPrologueSave() {
    AppSaveFileManager* app = StoryManagers::App();
    SaveFileManager* story = StoryManagers::Story();
    if (!app || !story)
        return;
    const std::int32_t before = app->PrologueVersion();
    // Evaluated before the reset below, so the event carries the unlock result that belonged to
    // the old progress.
    const bool unlocked = Utils::CheckPrologueUnlocks(*app, story->GetCurrentSaveData());
    if (SaveFileData* prologue = story->GetSaveData(0))
        prologue->Reset();
    PrologueEvent event(PrologueEvent::EventType::Migrated, before,
                        StoryCatalogue::Routes().GetPrologueHighestVersion(), unlocked);
    AnalyticsSystem::RecordEvent(event);
}

// A prologue not yet past its transition opens at once. From TransitionPlayed on, a dialog asks
// first. Confirming sets the state back to ContinuePlay, so the next tap resumes the replay
// without asking again. The comparison relies on the order of the PrologueState values.
void StoryMainView::StoryStart() {
    UIHost::PlayButtonClick();
    AppSaveFileManager* app = StoryManagers::App();
    SaveFileManager* story = StoryManagers::Story();
    if (!app || !story)
        return;
    if (app->PrologueState() < PrologueState::TransitionPlayed) {
        app->SetPrologueState(PrologueState::ContinuePlay);
        story->SetCurrSaveSlot(0);
        OpenStory();
        return;
    }
    const CharacterRouteData* prologue = StoryCatalogue::Routes().Route(Characters::None);
    ModalBuilder modal;
    if (prologue && !prologue->books.empty())
        modal.Title(BookConsts::GetBookTitleKey(prologue->books.front()), DataBase::Titles);
    Engine::Ref<StoryMainView> self = this;
    modal.Description("prologue.desc", DataBase::Titles)
        .GreenButton0(ButtonType::Default, "app.start")
        .RedButton0("app.cancel")
        .ModalCallback([self](ModalButton button) {
            AppSaveFileManager* wallet = StoryManagers::App();
            SaveFileManager* slots = StoryManagers::Story();
            // Any answer but the green button leaves state, slot and progress as they are. The
            // managers are fetched again because the answer comes later than the question.
            if (button != ModalButton::GreenButton0 || !wallet || !slots)
                return;
            wallet->SetPrologueState(PrologueState::ContinuePlay);
            slots->SetCurrSaveSlot(0);
            // Only the current progress is cleared here, unlike the full Reset for an outdated
            // save; OpenStory then finds none and starts at the beginning.
            if (SaveFileData* record = slots->GetSaveData(0))
                record->ClearCurrentProgress();
            if (self)
                self->OpenStory();
        });
}

// Opens whatever the current save slot holds, so callers must select slot 0 first. The view is
// shut down before the scene change, even if the slot turns out to have no record.
void StoryMainView::OpenStory() {
    SaveFileManager* story = StoryManagers::Story();
    const SaveFileData* record = story ? story->GetCurrSlotSaveData() : nullptr;
    Shutdown();
    if (record) {
        const RouteProgress current = record->GetCurrentProgress();
        // A record without progress starts at book 0, chapter 0.
        const RouteProgress at = current.HasProgress() ? current : RouteProgress(0, 0);
        StoryFlow::Get().GotoPrologueScene(at.bookIndex, at.chapterIndex);
    } else {
        Logger::LogError("The prologue has no story slot to open");
    }
    SaveServices::RequestSaveAppData(false);
    SaveServices::RequestSaveStoryData(false);
}

void StoryMainView::onTalesButtonClick() {
    UIHost::PlayButtonClick();
    if (auto* group = dynamic_cast<StoryView*>(Parent()))
        group->ShowTalesView();
}

// Searches the buttons now in the ring, so a character skipped by the menu data, or any character
// before the ring is built, gives null.
CharacterRouteButton* StoryMainView::RouteButton(Characters character) const {
    for (const auto& button : charButtons) {
        auto* route = button ? button->gameObject().GetComponent<CharacterRouteButton>() : nullptr;
        if (route && route->character() == character)
            return route;
    }
    return nullptr;
}

CharacterPopup* StoryMainView::OpenRoutePopup(Characters character) {
    CharacterRouteButton* routeButton = RouteButton(character);
    return routeButton ? ShowCharacterButtonPopup(character, *routeButton) : nullptr;
}

// Closes any open popup first, so there is one at a time. Returns null without a story save
// manager, when the popup manager gives no popup, or when SetupDialog refuses the character.
CharacterPopup* StoryMainView::ShowCharacterButtonPopup(Characters character, CharacterRouteButton& routeButton) {
    CloseRoutePopup();
    if (!StoryManagers::Story())
        return nullptr;
    Engine::Ref<StoryMainView> self = this;
    CharacterPopup* shown =
        CharacterPopupManager::RunCharacterPopup(character, routeButton, overlayPrefab.Get(), [self](CharacterPopup*) {
            if (self)
                self->CloseRoutePopup();
        });
    if (!shown)
        return nullptr;
    if (shown->closeButton) {
        shown->closeButton->onClick.RemoveAllListeners();
        shown->closeButton->onClick.AddListener([self] {
            if (self)
                self->CloseRoutePopup();
        });
    }
    // Stored before SetupDialog, so that CloseRoutePopup can reset this popup if the setup fails.
    popup = shown;
    auto gotoMenu = [this, character] {
        UIHost::PlayButtonClick();
        CloseRoutePopup();
        if (auto* group = dynamic_cast<StoryView*>(Parent()))
            group->ShowCharacterViewWithCharacter(character);
    };
    // Switches the character, save slot and return views before the dialog opens, keeping the old
    // character and slot for the callback that puts them back. That callback captures only values
    // and touches static state, so it does not need this view to be alive.
    auto gotoStory = [this, character](std::int32_t book, std::int32_t chapter, bool startingNewBook) {
        UIHost::PlayButtonClick();
        CloseRoutePopup();
        SaveFileManager* slots = StoryManagers::Story();
        const std::int32_t previousSlot = slots ? slots->CurrSaveSlot() : 0;
        const Characters previousCharacter = lastCharacter;
        lastCharacter = character;
        // A route's slot number is its character's enum value; slot 0 is the one used for the
        // prologue.
        if (slots)
            slots->SetCurrSaveSlot(static_cast<std::int32_t>(character));
        // After the chapter the main menu comes back on this character's view.
        StoryView::SetLastViewOverride(StoryView::SubStoryView::CharacterView);
        MenuScreenSetup::lastViewOverride = MenuView::Story;
        StoryFlow::Get().ShowChapterDialog(
            book, chapter,
            [previousSlot, previousCharacter] {
                lastCharacter = previousCharacter;
                if (SaveFileManager* saves = StoryManagers::Story())
                    saves->SetCurrSaveSlot(previousSlot);
                StoryView::ClearLastViewOverride();
                MenuScreenSetup::lastViewOverride.reset();
            },
            startingNewBook, AppView::Wheel);
    };
    if (!shown->SetupDialog(character, gotoMenu, gotoStory)) {
        CloseRoutePopup();
        return nullptr;
    }
    return shown;
}

// May be called with nothing open: the reset is skipped and the manager's cleanup still runs.
// Shutdown and each new popup rely on that.
void StoryMainView::CloseRoutePopup() {
    if (popup)
        popup->Reset();
    popup = nullptr;
    CharacterPopupManager::CleanupCharacterPopup();
}

// Passes on each Engine::Ref member, the ring's buttons one by one. A new Ref member has to be
// added here as well, or the visitor will not see it.
void StoryMainView::VisitReferences(Engine::ReferenceVisitor& visitor) {
    UIMenuView::VisitReferences(visitor);
    visitor.Visit(rewardVideoAdBtn, crossPromoButton);
    visitor.Visit(prologueButton, afterPrologueButton, prologueProgressFill, buttonContainer, routeInformationText,
                  talesButton, overlayPrefab, popup);
    for (auto& button : charButtons)
        visitor.Visit(button);
}

} // namespace Talvorin
