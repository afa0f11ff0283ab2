/*
 * Performs the day's check-in and plays it back as a popup. Initialize redeems through the tarot
 * manager and stores the outcome; DoPopupIntro then fades the popup in, shows the host's portrait,
 * animates the day's icon and fades in the summary. The host's lines follow one by one, and
 * closeMe runs after the last. Initialize has to come first because the later steps work from the
 * values it stored. Coin events paused there resume after the summary's fade, or in OnDisable if
 * the popup goes sooner.
 */
#include "dailies/TarotCheckInView.h"

#include <utility>

#include "dailies/DailiesServices.h"
#include "dailies/TarotCheckInSummary.h"
#include "dailies/TarotDayIcon.h"
#include "dailies/TarotDayReadingIcon.h"
#include "dailies/TarotDialogue.h"
#include "dailies/TarotSayBox.h"
#include "engine/core/GameObject.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "foundation/Logger.h"
#include "ui/GameOverlay.h"
#include "ui/NavBar.h"
#include "ui/UIHost.h"

namespace Talvorin {

namespace {

constexpr int kDay7Index = DailyTarotManager::LastDayIndex;
constexpr float kBackdropAlpha = 0.86f;

void HideNavBar(bool hide) {
    if (auto* nav = NavBar::Instance()) {
        nav->Hide(hide);
    }
}

} // namespace

void TarotCheckInView::VisitReferences(Engine::ReferenceVisitor& visitor) {
    visitor.Visit(instructionalText, day7Icon, container, background, sayBox);
    visitor.Visit(days);
}

// Safe to call repeatedly: exchange empties mIntroDone before the call, so the callback runs once.
// The caller's input block depends on it, and a killed sequence no longer reaches its own
// callbacks, hence the call by hand.
void TarotCheckInView::EndIntro() {
    if (mIntro.IsActive()) {
        mIntro.Kill(false);
    }
    if (auto done = std::exchange(mIntroDone, nullptr)) {
        done();
    }
}

void TarotCheckInView::OnDisable() {
    EndIntro();
    // A popup closed mid-intro lets the wallet count up again.
    if (coinEventsPaused) {
        // The flag pairs one resume with one pause; if the intro has already resumed the events,
        // this block is skipped.
        coinEventsPaused = false;
        if (auto* overlay = UIHost::GameOverlayUI()) {
            overlay->ResumeCoinEvents();
        }
    }
}

void TarotCheckInView::Initialize(std::function<void()> close) {
    closeMe = std::move(close);
    dc = Tessel::DialogController::Instance();
    if (auto* box = sayBox.Get()) {
        // Off during the intro, so taps cannot advance the dialogue before MakeCharacterTalk turns
        // input on.
        box->SetInputEnabled(false);
    }
    if (auto* overlay = UIHost::GameOverlayUI()) {
        // Comes before CheckIn, so that the wallet does not count up before the popup has shown
        // the reward.
        overlay->PauseCoinEvents();
        coinEventsPaused = true;
    }
    auto* tarot = DailiesServices::Get().tarot;
    if (!tarot || !tarot->Content()) {
        Logger::LogError("TarotCheckInView: no tarot content for the check-in");
        return;
    }
    // The reward is granted here; the intro that follows is display, so cutting it short loses
    // nothing.
    const auto outcome = tarot->CheckIn();
    isFTUE_Active = outcome.isFTUE;
    dayToRedeem = outcome.dayToRedeem;
    characterToShow = outcome.host;
    checkInText = outcome.lines;

    dayCoins = TarotCheckInSummary::DayCoins(*tarot, characterToShow);
    for (std::size_t i = 0; i < days.size(); ++i) {
        if (auto* icon = days[i].Get()) {
            const int day = static_cast<int>(i);
            icon->SetRedeemed(day, i < dayCoins.size() ? dayCoins[i] : 0, tarot->IsDayRedeemed(day), false);
        }
    }
    day7Text = TarotCheckInSummary::Day7Text(*tarot, characterToShow);
    if (auto* icon = day7Icon.Get()) {
        // Starts as not redeemed; RedeemToday marks it when today is day 7.
        icon->SetRedeemed(false, day7Text, false);
    }
    if (instructionalText) {
        // Summary also stores the character of a free reading, which the character choice picks up
        // after the popup closes. The text stays hidden until the redeem effect is over.
        instructionalText->SetText(TarotCheckInSummary::Summary(outcome.rewards, *tarot->Content()));
        instructionalText->gameObject().SetActive(false);
    }
}

void TarotCheckInView::DoPopupIntro(std::function<void()> done) {
    if (container) {
        container->alpha = 0.0f;
    }
    if (background) {
        Engine::Color c = background->color();
        c.a = 0.0f;
        background->SetColor(c);
    }
    // Kept in a member rather than in the sequence, so EndIntro can still run it when the intro is
    // interrupted.
    mIntroDone = std::move(done);
    mIntro = Engine::Tweens::Sequence();
    mIntro.AppendInterval(0.3f);
    if (background) {
        mIntro.Append(Engine::DOFade(*background, kBackdropAlpha, 0.2f));
    }
    // The joined punch and fade start together with the portrait. With background and container
    // set, RedeemToday follows after 0.3 wait, 0.2 backdrop and 0.3 container fade, 0.8 in all.
    mIntro.AppendCallback([this] { ShowCharacter(); });
    if (container) {
        mIntro.Join(Engine::DOPunchScale(container->transform(), {0.1f, 0.1f, 0}, 0.3f, 0, 0.2f));
        mIntro.Join(Engine::DOFade(*container, 1.0f, 0.3f));
    }
    mIntro.AppendCallback([this] {
        RedeemToday([this] {
            auto fade = Engine::Tweens::Sequence();
            if (instructionalText) {
                // Made transparent before activation, so the text does not flash at full strength
                // ahead of its fade.
                Engine::Color c = instructionalText->color();
                c.a = 0.0f;
                instructionalText->SetColor(c);
                instructionalText->gameObject().SetActive(true);
                fade.Append(Engine::DOFade(*instructionalText, 1.0f, 0.2f));
            }
            fade.AppendCallback([this] {
                if (coinEventsPaused) {
                    coinEventsPaused = false;
                    if (auto* overlay = UIHost::GameOverlayUI()) {
                        overlay->ResumeCoinEvents();
                    }
                }
                HideNavBar(true);
                MakeCharacterTalk();
                // If there was no dialogue controller, the talk has already closed the popup and
                // EndIntro has taken the callback; exchange then yields null and nothing runs
                // twice.
                if (auto finished = std::exchange(mIntroDone, nullptr)) {
                    finished();
                }
            });
            // A separate sequence, since it can start only when the redeem effect ends. Storing it
            // in mIntro lets EndIntro stop it as well.
            mIntro = fade;
        });
    });
}

// Marks today's icon and calls then after its effect. An index outside the week or a missing icon
// leaves effect inactive, so then runs at once and the intro goes on.
void TarotCheckInView::RedeemToday(std::function<void()> then) {
    Engine::Sequence effect;
    if (dayToRedeem == kDay7Index) {
        if (auto* icon = day7Icon.Get()) {
            icon->SetRedeemed(true, day7Text, true);
            effect = icon->DoRedeemedEffect();
        }
    } else if (dayToRedeem >= 0 && static_cast<std::size_t>(dayToRedeem) < days.size()) {
        if (auto* icon = days[static_cast<std::size_t>(dayToRedeem)].Get()) {
            const auto day = static_cast<std::size_t>(dayToRedeem);
            icon->SetRedeemed(dayToRedeem, day < dayCoins.size() ? dayCoins[day] : 0, true, true);
            effect = icon->DoRedeemedEffect();
        }
    }
    if (effect.IsActive()) {
        effect.AppendCallback(std::move(then));
    } else {
        then();
    }
}

void TarotCheckInView::ShowCharacter() {
    auto* tarot = DailiesServices::Get().tarot;
    if (!dc || !tarot || !tarot->Content()) {
        return;
    }
    const CharacterText first = checkInText.empty() ? CharacterText{} : checkInText.front();
    // The callback captures these locals and not this, so it does not depend on the view still
    // being there.
    auto* controller = dc;
    const auto host = characterToShow;
    TarotDialogue::ShowPortrait(
        *controller, host, TarotDialogue::Expression(first, host, *tarot->Content()), TarotDialogue::Position::Right,
        [controller, host] { controller->Say(controller->GetCharacter(host), "  ", nullptr, false, false); }, false);
}

void TarotCheckInView::MakeCharacterTalk() {
    if (auto* box = sayBox.Get()) {
        box->SetInputEnabled(true);
        box->PlayContinueAnimation(true);
    }
    SayCheckInLine(0);
}

void TarotCheckInView::SayCheckInLine(std::size_t index) {
    // Without a controller there is nothing to say, so the popup closes at once instead of waiting
    // for lines.
    if (!dc) {
        if (closeMe) {
            closeMe();
        }
        return;
    }
    // Reached after the last line: two lines give calls with 0, 1 and 2, and 2 ends the talk. An
    // empty list ends it on the first call.
    if (index >= checkInText.size()) {
        TarotDialogue::HidePortrait(*dc, characterToShow, TarotDialogue::Position::OffscreenRight, nullptr, false);
        if (closeMe) {
            closeMe();
        }
        return;
    }
    TarotDialogue::SayLine(*dc, characterToShow, checkInText[index], [this, index] { SayCheckInLine(index + 1); });
}

void TarotCheckInView::Shutdown() {
    // Undoes the hiding done at the end of the intro; it runs even if the intro never got that
    // far.
    HideNavBar(false);
    EndIntro();
    if (dc) {
        dc->SoftClose();
    }
    if (auto* box = sayBox.Get()) {
        box->SetInputEnabled(false);
        box->PlayContinueAnimation(false);
    }
    // With the lines gone, a late line callback finds its index past the end and says nothing
    // more.
    checkInText.clear();
    characterToShow = TarotCharacters::None;
    closeMe = nullptr;
}

} // namespace Talvorin
