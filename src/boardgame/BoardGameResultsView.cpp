/*
 * Leads the player from a finished game's summary over the postcard wheel to the award, then back
 * to the board game's pages. Setup already draws and saves the postcard, so the wheel only plays
 * out a settled result. mStep controls the course: a win normally goes through Summary, Wheel,
 * Spinning, AfterSpin, Award and Done, while a loss goes from Summary straight to Award. Taps and
 * Update move it on, and the step is checked first so that late or repeated input has no effect.
 * mCandidates, mOwned and mTarget share one indexing, which ties the slices to the draw.
 */
#include "boardgame/BoardGameResultsView.h"

#include <algorithm>
#include <cmath>

#include "backend/RichTextEscape.h"
#include "boardgame/BoardGameAvatarArt.h"
#include "boardgame/BoardGameDialogFactory.h"
#include "boardgame/BoardGamePageText.h"
#include "boardgame/BoardGamePostcardArt.h"
#include "boardgame/BoardGamePostcardAward.h"
#include "boardgame/BoardGamePostcardComposite.h"
#include "boardgame/BoardGameSound.h"
#include "boardgame/BoardGameTemplates.h"
#include "boardgame/BoardGameView.h"
#include "boardgame/PostcardSetList.h"
#include "core/analytics/AnalyticsSystem.h"
#include "core/analytics/GotRewardEvent.h"
#include "core/app/UITemplateKit.h"
#include "core/bundles/AssetBundleMan.h"
#include "core/bundles/TextAsset.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Logger.h"
#include "runtime/Format.h"
#include "save/AppSaveFileManager.h"
#include "save/SaveServices.h"
#include "ui/ModalBuilder.h"
#include "ui/UIAssetPaths.h"
#include "ui/UIHost.h"

namespace Talvorin {

namespace {

constexpr float kWheelRadius = 250.0f;

// The message's key when the shipped list has no message for that postcard.
std::string MessageKey(const PostcardData& drawn) {
    auto asset = AssetBundleMan::LoadAsset<TextAsset>(PostcardSetList::kAssetPath);
    // Loading, parsing and lookup can each come up empty, and every such case ends in an empty
    // key.
    auto sets = asset ? PostcardSetList::FromJson(asset->text) : std::nullopt;
    const Postcard* known = sets ? sets->GetPostcard(drawn) : nullptr;
    return known ? known->messageLocKey : std::string();
}

} // namespace

void BoardGameResultsView::VisitReferences(Engine::ReferenceVisitor& visitor) {
    UIBaseAnimated::VisitReferences(visitor);
    visitor.Visit(summaryPanel, titleLabel, messageLabel, winnerImage, heartsHolder, continueButton, wheelPanel, wheel,
                  bottomLabel, tapButton, mContainer);
}

BoardGameResultsView* BoardGameResultsView::Show(BoardGameView* container, const BoardGameResultsSummary& summary,
                                                 BoardGameRandom& gameStream) {
    auto* view = BoardGameDialogFactory::Make<BoardGameResultsView>(kTemplatePath);
    if (view) {
        view->Setup(container, summary, gameStream);
    } else if (container) {
        // With no results page to lead the player on, the container is sent to its Intro page
        // right away.
        container->SetView(BoardGameView::BoardGameSubView::Intro);
    }
    return view;
}

// Gives the middle of a slice in degrees from the wheel's starting edge. With 4 slices, index 0
// gives 45 and index 3 gives 270 + 45 = 315. A count of zero gives 0 instead of dividing by zero.
float BoardGameResultsView::SliceAngle(int index, int count) {
    const float width = count > 0 ? 360.0f / static_cast<float>(count) : 0.0f;
    return width * static_cast<float>(index) + width * 0.5f;
}

void BoardGameResultsView::Setup(BoardGameView* container, const BoardGameResultsSummary& summary,
                                 BoardGameRandom& gameStream) {
    if (mSetUp) {
        return;
    }
    mSetUp = true;
    mbInit = true;
    mContainer = container;
    // Lets Update tell a container that has since gone away from one that was never given.
    mHadContainer = container != nullptr;
    mSummary = summary;
    auto* app = UIHost::Get()->AppSaveFileMan();
    // A win without a container leaves the candidates empty and nothing drawn, and the award then
    // falls to coins.
    if (summary.win && summary.winning) {
        mCandidates = BoardGamePostcardAward::GetWinningPostcardLocations(&*summary.winning);
        // Ownership has to be noted before the save below. Asked afterwards, the drawn postcard
        // would count as owned, and its greyed slice would give the result away before the spin.
        for (const auto& candidate : mCandidates) {
            mOwned.push_back(app && app->HasPostcard(candidate.mCharacter, candidate.mPlace));
        }
        // The draw uses the game's random stream, not the presentation's. mTarget receives the
        // index of the slice the wheel must stop at.
        mDrawn = BoardGamePostcardAward::GetWinningPostcardAndRoll(
            mCandidates, [app](const PostcardData& p) { return app && app->HasPostcard(p.mCharacter, p.mPlace); },
            gameStream, mTarget);
        // Saved before anything is shown: leaving the game now keeps the postcard.
        if (mDrawn && app) {
            BoardGamePostcardAward::SaveDrawnPostcard(*app, *mDrawn);
        }
    }
    if (titleLabel) {
        titleLabel->SetText(BoardGamePageText::BoardGame(summary.win ? "qv.game.win.float" : "qv.game.lose.float"));
    }
    if (messageLabel) {
        messageLabel->SetText(summary.win && summary.winning
                                  ? Runtime::Format(BoardGamePageText::BoardGame("qv.results.win"),
                                                    BoardGamePostcardArt::CharacterName(summary.winning->character))
                                  : BoardGamePageText::BoardGame("qv.results.lose"));
    }
    if (winnerImage) {
        // Without a winner the path is empty, which switches the picture's object off.
        const auto path = summary.winning ? BoardGameAvatarArt::IconPath(summary.winning->character) : std::string();
        winnerImage->gameObject().SetActive(!path.empty());
        winnerImage->SetSprite(UITemplateKit::LoadSprite(path));
        winnerImage->SetPreserveAspect(true);
    }
    BuildHearts();
    if (continueButton) {
        continueButton->onClick.RemoveAllListeners();
        continueButton->onClick.AddListener([this] { Continue(); });
    }
    if (tapButton) {
        tapButton->onClick.RemoveAllListeners();
        tapButton->onClick.AddListener([this] { TapWheel(); });
    }
    if (wheelPanel) {
        wheelPanel->SetActive(false);
    }
    if (summaryPanel) {
        summaryPanel->SetActive(true);
    }
    ShowAnimated({});
}

void BoardGameResultsView::BuildHearts() {
    if (!heartsHolder) {
        return;
    }
    for (const auto& [character, hearts] : mSummary.hearts) {
        auto* row = UITemplateKit::Node(BoardGamePostcardArt::CharacterName(character), heartsHolder.Get(), {860, 130});
        UITemplateKit::PreferredSize(*row, 860, 130);
        auto& icon = UITemplateKit::AddImage(*UITemplateKit::Node("icon", row, {120, 120}, {-360, 0}),
                                             BoardGameAvatarArt::IconPath(character));
        icon.SetPreserveAspect(true);
        UITemplateKit::AddLabel(*UITemplateKit::Node("name", row, {300, 100}, {-130, 0}),
                                BoardGamePostcardArt::CharacterName(character), 46, Engine::TextAlignment::Left);
        const bool winner = mSummary.winning && mSummary.winning->character == character;
        // At most five hearts are drawn, at 75-unit steps from 90, and a number stands in where
        // they don't tell the count. Three hearts sit at 90, 165 and 240 with no number; seven
        // give five hearts and "x7" at 130 + 375 = 505; none gives just "x0" at 130.
        const int shown = std::clamp(hearts, 0, 5);
        for (int i = 0; i < shown; ++i) {
            UITemplateKit::AddImage(*UITemplateKit::Node("heart" + std::to_string(i), row, {70, 70},
                                                         {90.0f + 75.0f * static_cast<float>(i), 0}),
                                    UIAssetPaths::kIconHeart,
                                    winner ? Engine::Color(1.0f, 0.4f, 0.6f) : Engine::Color(1.0f, 0.75f, 0.85f));
        }
        if (hearts == 0 || hearts > shown) {
            UITemplateKit::AddLabel(*UITemplateKit::Node("count", row, {160, 100}, {130.0f + 75.0f * shown, 0}),
                                    "x" + std::to_string(hearts), 44, Engine::TextAlignment::Left);
        }
    }
}

void BoardGameResultsView::Continue() {
    // Leaving Summary below makes a second press end here, so the sound, the dialog and the wheel
    // are not started twice.
    if (mStep != Step::Summary) {
        return;
    }
    UIHost::PlayButtonClick();
    if (!mSummary.win) {
        BoardGameSound::Effect(BoardGameSound::Data().loseClip);
        // On a loss this step pays nothing. It keeps Award from running and leaves the back button
        // without a target while the dialog is open.
        mStep = Step::Award;
        if (summaryPanel) {
            summaryPanel->SetActive(false);
        }
        // The page can be gone before the dialog finishes. The reference is then empty and the
        // callback does nothing, which a captured raw pointer could not detect. Both award dialogs
        // rely on the same check.
        Engine::Ref<BoardGameResultsView> self = this;
        ModalBuilder()
            .Description("amorvane.losemsg")
            .GreenButton1(ButtonType::Default, "app.ok")
            .FinishCallback([self] {
                if (self) {
                    self->Leave(static_cast<int>(BoardGameView::BoardGameSubView::Intro));
                }
            });
        return;
    }
    mStep = Step::Wheel;
    if (summaryPanel) {
        summaryPanel->SetActive(false);
    }
    BuildWheel();
}

void BoardGameResultsView::BuildWheel() {
    // The wheel decides nothing, so without its panel the win goes straight to the award.
    if (!wheelPanel) {
        Award();
        return;
    }
    wheelPanel->SetActive(true);
    if (bottomLabel) {
        bottomLabel->SetText(BoardGamePageText::BoardGame("qv.spin.tap"));
    }
    if (wheel) {
        const int count = static_cast<int>(mCandidates.size());
        for (int i = 0; i < count; ++i) {
            const auto& candidate = mCandidates[static_cast<std::size_t>(i)];
            // Slice angles run counterclockwise from the top, hence the 90 added before the change
            // to radians. With 4 candidates, slice 0 lies at 135 degrees, 250 * 0.84 = 210 units
            // from the hub, which is about (-148, 148).
            const float rad = (90.0f + SliceAngle(i, count)) * 3.14159265f / 180.0f;
            auto* slice =
                UITemplateKit::Node("slice" + std::to_string(i), wheel.Get(), {170, 170},
                                    {kWheelRadius * 0.84f * std::cos(rad), kWheelRadius * 0.84f * std::sin(rad)});
            // mOwned was filled in step with mCandidates, so one index fits both. Owned postcards
            // keep their slice, greyed and with a check mark, because leaving them out would shift
            // the indices that mTarget counts by.
            const bool owned = mOwned[static_cast<std::size_t>(i)];
            UITemplateKit::AddImage(*slice, BoardGamePostcardArt::Background(candidate.mPlace, candidate.mbIsDay),
                                    owned ? Engine::Color(0.5f, 0.5f, 0.5f) : Engine::Color::White(),
                                    UITemplateKit::ImageFit::Stretch);
            if (owned) {
                UITemplateKit::AddImage(*UITemplateKit::Node("check", slice, {90, 90}), BoardGamePostcardArt::kCheck);
            }
        }
    }
    SetWheelAngle(0.0f);
}

void BoardGameResultsView::SetWheelAngle(float degrees) {
    mAngle = degrees;
    if (wheel) {
        wheel->transform().SetLocalEulerAngles({0, 0, degrees});
    }
}

void BoardGameResultsView::TapWheel() {
    if (mStep == Step::Wheel) {
        UIHost::PlayButtonClick();
        // With nothing drawn there is no slice to stop at, so the spin is skipped and the next tap
        // or the timer brings the coins.
        if (!mDrawn) {
            EndSpin();
            return;
        }
        mStep = Step::Spinning;
        mClock = 0.0f;
        if (bottomLabel) {
            bottomLabel->SetText("");
        }
        mSpinFrom = mAngle;
        // Turning the wheel back by the slice's own angle brings that slice to the top. With 4
        // slices and target 1 the middle is at 135, so the wheel ends at -135 less 360 for each
        // extra revolution. kExtraRevolutions must be a whole number, or the wheel would stop
        // beside the target.
        mSpinTo = -SliceAngle(mTarget, static_cast<int>(mCandidates.size())) - 360.0f * kExtraRevolutions;
        // Input is blocked while the wheel turns. The flag prevents a second request, which would
        // overwrite the token needed to lift the first.
        if (!mBlocked) {
            mBlocked = true;
            mBlockToken = UIHost::Get()->RequestBlockInput();
        }
    } else if (mStep == Step::AfterSpin) {
        Award();
    }
}

void BoardGameResultsView::EndSpin() {
    // Also reached without a spin, when nothing was drawn; there is no block to lift then and the
    // call does nothing.
    ReleaseBlock();
    mStep = Step::AfterSpin;
    // The spin and the pause after it share this clock. Without the reset, the time spent spinning
    // would count towards the pause.
    mClock = 0.0f;
    if (bottomLabel) {
        bottomLabel->SetText(BoardGamePageText::BoardGame("qv.spin.continue"));
    }
}

void BoardGameResultsView::Update() {
    // The board game was closed under the page: nothing is left to lead back to.
    if (mHadContainer && !mContainer && mStep != Step::Done) {
        mStep = Step::Done;
        Shutdown();
        return;
    }
    if (mStep == Step::Spinning) {
        mClock += Engine::Time::DeltaTime();
        // Capped at 1, so a long frame cannot carry the wheel past its target.
        const float t = std::min(mClock / kSpinSeconds, 1.0f);
        // A cubic ease-out, fast at first and slow towards the end: at half the time, t = 0.5, the
        // wheel has made 1 - 0.125 = 0.875 of its turn.
        const float eased = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
        SetWheelAngle(mSpinFrom + (mSpinTo - mSpinFrom) * eased);
        if (t >= 1.0f) {
            EndSpin();
        }
    } else if (mStep == Step::AfterSpin) {
        // The wheel goes on by itself once the result has shown.
        mClock += Engine::Time::DeltaTime();
        if (mClock >= kAfterSpinSeconds) {
            Award();
        }
    }
}

void BoardGameResultsView::Award() {
    // A tap and the timer in Update can both ask for the award. The first one through moves the
    // step on, so coins are not paid twice.
    if (mStep == Step::Award || mStep == Step::Done) {
        return;
    }
    mStep = Step::Award;
    if (wheelPanel) {
        wheelPanel->SetActive(false);
    }
    if (mDrawn) {
        AwardPostcard();
    } else {
        AwardCoins();
    }
}

void BoardGameResultsView::AwardPostcard() {
    auto* app = UIHost::Get()->AppSaveFileMan();
    // Award calls this only after finding mDrawn set, which the dereference depends on.
    const PostcardData& drawn = *mDrawn;
    const std::string name = app ? app->PlayerName() : std::string();
    // The player's name is their own input: its tags show as written.
    const std::string message = Runtime::Format(
        BoardGamePageText::Common("amorvane.postcardwinmsg"), RichTextEscape::Escape(name),
        BoardGamePostcardArt::CharacterName(drawn.mCharacter), BoardGamePostcardArt::PlaceName(drawn.mPlace));
    BoardGameSound::Effect(BoardGameSound::Data().winClip);
    // This record serves the picture alone; the player's own was saved in Setup, and nothing is
    // stored here.
    Postcard postcard;
    postcard.character = drawn.mCharacter;
    postcard.place = drawn.mPlace;
    postcard.messageLocKey = MessageKey(drawn);
    auto card = BoardGameTemplates::AddPostcardCard(gameObject(), "award");
    card.composite->Composite(&postcard, BoardGamePostcardArt::Background(drawn.mPlace, drawn.mbIsDay), false);
    // The card comes with a button, but here it is just the dialog's picture and must not react to
    // taps.
    card.button->SetInteractable(false);
    card.button->transform().SetLocalScale({1.3f, 1.3f, 1.0f});
    Engine::Ref<BoardGameResultsView> self = this;
    ModalBuilder()
        .Title("bgwin.title")
        .DisplayImage(card.button->gameObject().GetComponent<Engine::RectTransform>(), 300.0f, 380.0f, 300.0f, 400.0f)
        .DescriptionUnlocalized(message)
        .GreenButton1(ButtonType::Default, "amorvane.rewards")
        .FinishCallback([self] {
            if (self) {
                self->Leave(static_cast<int>(BoardGameView::BoardGameSubView::Reward));
            }
        });
}

void BoardGameResultsView::AwardCoins() {
    auto* app = UIHost::Get()->AppSaveFileMan();
    // A negative tuned amount counts as zero. Without a save manager the amount is zero too, yet
    // the dialog still opens, because its callback is what leaves the page.
    const std::int32_t amount = app ? std::max(app->Tuning().boardGameDefaultCoinReward, 0) : 0;
    // Read ahead of AddCoins, since the event reports the balance from before the reward.
    const std::int32_t before = app ? app->Coins() : 0;
    // Paid when the dialog opens, so a player who leaves before tapping keeps the coins.
    if (app) {
        app->AddCoins(amount);
        SaveServices::RequestSaveAppData(false);
        GotRewardEvent event(kCoinRewardId, ItemType::Coin, amount, 0, CurrencyType::None, before, AppView::BoardGame);
        AnalyticsSystem::RecordEvent(event);
    }
    BoardGameSound::Effect(BoardGameSound::Data().winClip);
    Engine::Ref<BoardGameResultsView> self = this;
    ModalBuilder builder;
    if (auto coin = UITemplateKit::LoadSprite(UIAssetPaths::kIconCoin)) {
        builder.DisplayImage(std::move(coin), false);
    }
    builder.DescriptionUnlocalized(Runtime::Format(BoardGamePageText::Common("amorvane.coinwinmsg"), amount))
        .GreenButton1(ButtonType::Default, "app.ok")
        .FinishCallback([self] {
            if (self) {
                self->Leave(static_cast<int>(BoardGameView::BoardGameSubView::Intro));
            }
        });
}

void BoardGameResultsView::Leave(int subView) {
    mStep = Step::Done;
    if (mContainer) {
        const auto page = static_cast<BoardGameView::BoardGameSubView>(subView);
        // SetView can turn a page down; Intro is then the fallback, so the player is not left
        // without a page.
        if (!mContainer->SetView(page)) {
            mContainer->SetView(BoardGameView::BoardGameSubView::Intro);
        }
    }
    Shutdown();
}

// Back stands for whichever button moves the current step on. Spinning, Award and Done offer none,
// so back cannot cut the spin short or skip an award dialog through this page.
Engine::Button* BoardGameResultsView::GetBackButton() {
    switch (mStep) {
    case Step::Summary: return continueButton.Get();
    case Step::Wheel:
    case Step::AfterSpin: return tapButton.Get();
    default: return nullptr;
    }
}

void BoardGameResultsView::ReleaseBlock() {
    // EndSpin and Shutdown both come here, and the flag makes sure that each block requested is
    // lifted once.
    if (mBlocked) {
        mBlocked = false;
        UIHost::Get()->RequestUnblockInput(mBlockToken);
    }
}

void BoardGameResultsView::Shutdown() {
    if (!mSetUp) {
        return;
    }
    // Cleared first, so a later call, such as one from a base class or a callback, ends at the
    // check above.
    mSetUp = false;
    // Left mid-spin: the input block goes with the page.
    ReleaseBlock();
    BoardGameDialogFactory::Destroy(*this, {}, {continueButton.Get(), tapButton.Get()});
}

} // namespace Talvorin
