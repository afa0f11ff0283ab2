/*
 * Runs the choice between three tarot characters and the flows that can come before it. Initialize
 * opens the check-in popup, starts the tutorial (asking for name and pronouns first if needed) or
 * goes straight to the selection. PopupClose and EndFTUE lead back to it: both refresh the badges,
 * play the effect for a new free reading and call SetupNormalCharacterSelection, which wires the
 * card buttons. A PlayerPrefs key tells CheckForJustGotFreeReading whose card to highlight. mbInit
 * pairs Initialize with Shutdown.
 */
#include "dailies/TarotCharacterCardSelectView.h"

#include "core/app/PlayerPrefConst.h"
#include "dailies/DailiesServices.h"
#include "dailies/DailyTarotManager.h"
#include "dailies/TarotCheckInView.h"
#include "dailies/TarotFTUEScript.h"
#include "dailies/TarotMenuView.h"
#include "dailies/TarotSayBox.h"
#include "dailies/TarotView.h"
#include "engine/core/GameObject.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextLabel.h"
#include "save/AppSaveFileManager.h"
#include "ui/MessageBox.h"
#include "ui/UIHost.h"

namespace Talvorin {

namespace {

constexpr TarotCharacters kCharacters[] = {TarotCharacters::Kesh, TarotCharacters::Vilme, TarotCharacters::Corvan};
constexpr float kOverlayAlpha = 0.7f;
constexpr float kOverlayFade = 0.3f;

// Looked up anew on each use and may be null, so callers test it.
DailyTarotManager* Tarot() { return DailiesServices::Get().tarot; }

} // namespace

// The alive token is left out on purpose: if a copy shared it, the token would outlast the source,
// and a late name dialog would call into a destroyed view. The tutorial script and the run state
// also start fresh.
TarotCharacterCardSelectView::TarotCharacterCardSelectView(const TarotCharacterCardSelectView& other)
    : Cloneable(other), keshButton(other.keshButton), vilmeButton(other.vilmeButton), corvanButton(other.corvanButton),
      keshGlow(other.keshGlow), vilmeGlow(other.vilmeGlow), corvanGlow(other.corvanGlow),
      checkInView(other.checkInView), instructionalText(other.instructionalText), keshBadge(other.keshBadge),
      vilmeBadge(other.vilmeBadge), corvanBadge(other.corvanBadge), keshBadgeGlow(other.keshBadgeGlow),
      vilmeBadgeGlow(other.vilmeBadgeGlow), corvanBadgeGlow(other.corvanBadgeGlow), keshBadgeText(other.keshBadgeText),
      vilmeBadgeText(other.vilmeBadgeText), corvanBadgeText(other.corvanBadgeText), fadeOverlay(other.fadeOverlay),
      sayBox(other.sayBox) {}

// Constructor and destructor are defined here because the header only forward-declares
// TarotFTUEScript, and unique_ptr needs the complete type to delete it.
TarotCharacterCardSelectView::TarotCharacterCardSelectView() = default;
TarotCharacterCardSelectView::~TarotCharacterCardSelectView() = default;

void TarotCharacterCardSelectView::VisitReferences(Engine::ReferenceVisitor& visitor) {
    UIMenuViewWithBack::VisitReferences(visitor);
    visitor.Visit(keshButton, vilmeButton, corvanButton, keshGlow, vilmeGlow, corvanGlow, checkInView,
                  instructionalText, keshBadge, vilmeBadge, corvanBadge, keshBadgeGlow, vilmeBadgeGlow, corvanBadgeGlow,
                  keshBadgeText, vilmeBadgeText, corvanBadgeText, fadeOverlay, sayBox);
}

void TarotCharacterCardSelectView::OnDestroy() { ftueScript.reset(); }

// Null when the parent is not a TarotView; card taps and going back then skip the group call.
TarotView* TarotCharacterCardSelectView::Group() const { return dynamic_cast<TarotView*>(Parent()); }

// Null for an unset reference and for values outside the three characters. The second case matters
// to CheckForJustGotFreeReading, which casts a stored integer to the enum.
Engine::Button* TarotCharacterCardSelectView::GetCharacterButton(TarotCharacters character) const {
    switch (character) {
    case TarotCharacters::Kesh: return keshButton.Get();
    case TarotCharacters::Vilme: return vilmeButton.Get();
    case TarotCharacters::Corvan: return corvanButton.Get();
    default: return nullptr;
    }
}

Engine::GameObject* TarotCharacterCardSelectView::GetCharacterBadge(TarotCharacters character) const {
    switch (character) {
    case TarotCharacters::Kesh: return keshBadge.Get();
    case TarotCharacters::Vilme: return vilmeBadge.Get();
    case TarotCharacters::Corvan: return corvanBadge.Get();
    default: return nullptr;
    }
}

Engine::GameObject* TarotCharacterCardSelectView::GetCharacterBadgeGlow(TarotCharacters character) const {
    switch (character) {
    case TarotCharacters::Kesh: return keshBadgeGlow.Get();
    case TarotCharacters::Vilme: return vilmeBadgeGlow.Get();
    case TarotCharacters::Corvan: return corvanBadgeGlow.Get();
    default: return nullptr;
    }
}

Engine::GameObject* TarotCharacterCardSelectView::GetCharacterGlow(TarotCharacters character) const {
    switch (character) {
    case TarotCharacters::Kesh: return keshGlow.Get();
    case TarotCharacters::Vilme: return vilmeGlow.Get();
    case TarotCharacters::Corvan: return corvanGlow.Get();
    default: return nullptr;
    }
}

Engine::TextLabel* TarotCharacterCardSelectView::GetCharacterBadgeText(TarotCharacters character) const {
    switch (character) {
    case TarotCharacters::Kesh: return keshBadgeText.Get();
    case TarotCharacters::Vilme: return vilmeBadgeText.Get();
    case TarotCharacters::Corvan: return corvanBadgeText.Get();
    default: return nullptr;
    }
}

void TarotCharacterCardSelectView::Initialize() {
    // A repeated call does nothing until Shutdown clears the flag, so the popup or tutorial is not
    // started twice.
    if (mbInit) {
        return;
    }
    UIMenuViewWithBack::Initialize();
    mbInit = true;
    isCheckInPopupActive = false;
    // Shows the counts from before the check-in; PopupClose refreshes them once the reward has
    // been granted.
    UpdateCardGlowsAndBadges();
    if (checkInView) {
        checkInView->gameObject().SetActive(false);
    }
    if (fadeOverlay) {
        fadeOverlay->alpha = 0.0f;
        fadeOverlay->gameObject().SetActive(false);
    }
    auto* tarot = Tarot();
    if (!tarot) {
        return;
    }
    if (tarot->IsFTUE_Reading_Completed()) {
        // With no popup to show, the screen behaves as if the day were already redeemed and opens
        // the selection.
        if (tarot->IsTodayRedeemed() || !checkInView) {
            SetupNormalCharacterSelection();
            return;
        }
        checkInView->gameObject().SetActive(true);
        isCheckInPopupActive = true;
        // Must run before DoPopupIntro: it performs the check-in and stores the outcome that the
        // intro animates.
        checkInView->Initialize([this] { PopupClose(); });
        // Input stays blocked until the intro's done callback returns the token. The popup also
        // runs that callback when the intro is cut short, so the block is released then too.
        const int token = UIHost::Get()->RequestBlockInput();
        checkInView->DoPopupIntro([token] { UIHost::Get()->RequestUnblockInput(token); });
        return;
    }
    auto& app = tarot->AppSave();
    // Both values are required; a saved name with pronouns still at None opens the dialog.
    if (!app.PlayerName().empty() && app.PronounSet() != PronounSet::None) {
        StartFTUE();
        return;
    }
    MessageBox::ShowNameDialog(app.PlayerName(), app.PronounSet(), [this, weak = std::weak_ptr<bool>(alive)] {
        // The token is tested first because reading mbInit needs a living view. mbInit then covers
        // a view that still exists but has been shut down.
        if (!weak.expired() && mbInit) {
            StartFTUE();
        }
    });
}

void TarotCharacterCardSelectView::UpdateCardGlowsAndBadges() {
    auto* tarot = Tarot();
    for (auto who : kCharacters) {
        std::int32_t held = 0;
        if (tarot) {
            const auto& record = tarot->AppSave().GetDailyTarotData();
            for (auto type :
                 {ReadingType::ThreeCard, ReadingType::Love, ReadingType::Happiness, ReadingType::Success}) {
                // The badge shows the sum over four reading types: 1 ThreeCard and 2 Love readings
                // show as 3. Without a manager the sum stays 0 and the badge is hidden.
                held += record.GetFreeReadings(who, type);
            }
        }
        if (held > 0) {
            if (auto* glow = GetCharacterGlow(who)) {
                glow->SetActive(true);
            }
            if (auto* badge = GetCharacterBadge(who)) {
                badge->SetActive(true);
            }
            if (auto* text = GetCharacterBadgeText(who)) {
                text->SetText(std::to_string(held));
            }
        } else {
            if (auto* glow = GetCharacterGlow(who)) {
                glow->SetActive(false);
            }
            if (auto* badge = GetCharacterBadge(who)) {
                badge->SetActive(false);
            }
        }
        if (auto* badgeGlow = GetCharacterBadgeGlow(who)) {
            // Turned off for each character on every refresh, so CheckForJustGotFreeReading has to
            // come after this method for its glow to stay visible.
            badgeGlow->SetActive(false);
        }
        if (auto* button = GetCharacterButton(who)) {
            // Also undoes the lock that EndFTUE puts on Vilme and Corvan.
            button->SetInteractable(true);
        }
    }
}

bool TarotCharacterCardSelectView::CheckForJustGotFreeReading() {
    const auto key = PlayerPrefConst::PREF_JUST_GOT_FREE_READING;
    if (!Engine::PlayerPrefs::HasKey(key)) {
        return false;
    }
    const auto who = static_cast<TarotCharacters>(Engine::PlayerPrefs::GetInt(key, 1));
    if (auto* button = GetCharacterButton(who)) {
        if (auto* parent = button->transform().parent()) {
            Engine::DOPunchScale(*parent, {0.3f, 0.3f, 0}, 0.25f, 0, 0.0f).SetDelay(0.1f);
        }
        if (auto* badgeGlow = GetCharacterBadgeGlow(who)) {
            badgeGlow->SetActive(true);
        }
    }
    // Deleted even when the number matched no button, so the effect plays once per grant. The
    // return value says that the key existed, not that something was highlighted.
    Engine::PlayerPrefs::DeleteKey(key);
    return true;
}

void TarotCharacterCardSelectView::AddCardListeners() {
    for (auto who : kCharacters) {
        if (auto* button = GetCharacterButton(who)) {
            button->onClick.AddListener([this, who] {
                UIHost::PlayButtonClick();
                // Stored before the switch, so the choice is in place by the time SetView opens
                // the menu.
                TarotMenuView::characterToShow = who;
                if (auto* group = Group()) {
                    group->SetView(TarotSubView::TarotMenu);
                }
            });
        }
    }
}

void TarotCharacterCardSelectView::RemoveCardListeners() {
    for (auto who : kCharacters) {
        if (auto* button = GetCharacterButton(who)) {
            // Clears the button's whole listener list, including listeners added from elsewhere.
            button->onClick.RemoveAllListeners();
        }
    }
}

void TarotCharacterCardSelectView::SetupNormalCharacterSelection() {
    // Listeners add up, so the old ones go first; a second setup would otherwise play the click
    // and switch the view twice per tap.
    RemoveCardListeners();
    AddCardListeners();
    if (instructionalText) {
        instructionalText->SetText("Choose a character for your reading.");
    }
}

void TarotCharacterCardSelectView::PopupClose() {
    if (checkInView) {
        checkInView->Shutdown();
        checkInView->gameObject().SetActive(false);
    }
    isCheckInPopupActive = false;
    // The refresh comes before the highlight because it switches the badge glows off.
    UpdateCardGlowsAndBadges();
    CheckForJustGotFreeReading();
    SetupNormalCharacterSelection();
}

void TarotCharacterCardSelectView::StartFTUE() {
    auto* tarot = Tarot();
    if (!tarot || !tarot->Content()) {
        return;
    }
    if (fadeOverlay) {
        fadeOverlay->gameObject().SetActive(true);
        fadeOverlay->alpha = 0.0f;
        Engine::DOFade(*fadeOverlay, kOverlayAlpha, kOverlayFade);
    }
    // The tutorial grants exactly one.
    auto& app = tarot->AppSave();
    // Adds the negated balance to clear it: with 2 readings held it passes -2, and the one reading
    // from EndFTUE then leaves 1.
    app.AddReading(TarotCharacters::Kesh, ReadingType::ThreeCard,
                   -app.GetDailyTarotData().GetFreeReadings(TarotCharacters::Kesh, ReadingType::ThreeCard));
    UpdateCardGlowsAndBadges();
    // Set before Start, so the flag would still end up false if the script finished inside that
    // call.
    ftueRunning = true;
    ftueScript = std::make_unique<TarotFTUEScript>(*tarot->Content(), sayBox.Get());
    ftueScript->Start([this] { EndFTUE(); }, nullptr);
}

void TarotCharacterCardSelectView::EndFTUE() {
    ftueRunning = false;
    auto* tarot = Tarot();
    if (fadeOverlay) {
        // The callback holds its own reference instead of this, so the overlay can be switched off
        // even if the view has gone by the time the fade ends.
        Engine::Ref<Engine::CanvasGroup> overlay = fadeOverlay;
        Engine::DOFade(*fadeOverlay, 0.0f, kOverlayFade).OnComplete([overlay] {
            if (overlay) {
                overlay->gameObject().SetActive(false);
            }
        });
    }
    if (tarot) {
        tarot->AppSave().AddReading(TarotCharacters::Kesh, ReadingType::ThreeCard, 1);
    }
    // Written and then consumed a few lines down, so the tutorial's reading gets the same punch
    // and glow as one from a check-in.
    Engine::PlayerPrefs::SetInt(PlayerPrefConst::PREF_JUST_GOT_FREE_READING, static_cast<int>(TarotCharacters::Kesh));
    UpdateCardGlowsAndBadges();
    CheckForJustGotFreeReading();
    SetupNormalCharacterSelection();
    // Has to follow UpdateCardGlowsAndBadges, which makes the buttons interactable again. Kesh,
    // who holds the granted reading, stays the one selectable card.
    for (auto who : {TarotCharacters::Vilme, TarotCharacters::Corvan}) {
        if (auto* button = GetCharacterButton(who)) {
            button->SetInteractable(false);
        }
    }
    // Replaces the general instruction set just before; if the line is missing, that instruction
    // stays.
    if (instructionalText && tarot && tarot->Content()) {
        if (const auto* line = tarot->Content()->GetFTUEText(FTUE_Lines::UI_0)) {
            instructionalText->SetText(line->text0);
        }
    }
}

bool TarotCharacterCardSelectView::OnGoBack() {
    if (auto* group = Group()) {
        group->Back();
    }
    if (isCheckInPopupActive) {
        PopupClose();
    }
    return true;
}

void TarotCharacterCardSelectView::Shutdown() {
    if (!mbInit) {
        return;
    }
    // Cleared first, so a name dialog closing from here on no longer starts the tutorial.
    mbInit = false;
    // The script object remains after a normal end, so ftueRunning is what tells an unfinished
    // tutorial from a finished one and prevents a second grant.
    if (ftueScript && ftueRunning) {
        ftueScript->ForceDone(); // its end step still grants the free reading
    }
    // Released here and not in EndFTUE, which runs inside the script's own callback.
    ftueScript.reset();
    // Comes after ForceDone, because EndFTUE wires the card buttons again.
    RemoveCardListeners();
    UIMenuViewWithBack::Shutdown();
}

} // namespace Talvorin
