/*
 * Builds a menu of two readings for the character in the static characterToShow, and turns a tap
 * into either a spent free reading or a coin purchase. Initialize gathers prices, held counts and
 * names into two Reading records, and the button listeners pass those records to Choose. The free
 * and the paid path both end in StartReading and GotoReading, which hand layout and character to
 * TarotShuffleView through its statics before switching the parent TarotView to it.
 * characterToShow has to be set before Initialize.
 */
#include "dailies/TarotMenuView.h"

#include "core/analytics/AnalyticsSystem.h"
#include "core/localization/LocalizationManager.h"
#include "dailies/DailiesServices.h"
#include "dailies/DailyTarotEvent.h"
#include "dailies/DailyTarotManager.h"
#include "dailies/TarotDialogue.h"
#include "dailies/TarotOptionButton.h"
#include "dailies/TarotShuffleView.h"
#include "dailies/TarotView.h"
#include "engine/core/GameObject.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/core/ResetRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "foundation/Logger.h"
#include "runtime/Enum.h"
#include "runtime/Format.h"
#include "save/AppSaveFileManager.h"
#include "save/SaveServices.h"
#include "ui/ModalBuilder.h"
#include "ui/NavBar.h"
#include "ui/PurchaseFlow.h"
#include "ui/UIHost.h"

namespace Talvorin {

namespace {

// characterToShow is static and outlives each view, so a reset has to put it back to its starting
// value explicitly.
const Engine::ResetRegistration kReset{"Talvorin::TarotMenuView",
                                       [] { TarotMenuView::characterToShow = TarotCharacters::Kesh; }};

DailyTarotManager* Tarot() { return DailiesServices::Get().tarot; }

// Falls back to the key itself when there is no localization manager, so a label shows its key
// rather than nothing.
std::string Loc(std::string_view key) {
    auto* loc = LocalizationManager::Instance();
    return loc ? loc->GetText(key) : std::string(key);
}

void HideNavBar(bool hide) {
    if (auto* nav = UIMenuView::GetNavBar()) {
        nav->Hide(hide);
    }
}

} // namespace

void TarotMenuView::VisitReferences(Engine::ReferenceVisitor& visitor) {
    UIMenuViewWithBack::VisitReferences(visitor);
    visitor.Visit(button1, button2, aboutButton, aboutButtonText, buttonBlock);
}

// Null when the parent is not a TarotView, so callers test the result.
TarotView* TarotMenuView::Group() const { return dynamic_cast<TarotView*>(Parent()); }

CardLayout TarotMenuView::GetSpecialtyLayout(ReadingType type) {
    switch (type) {
    case ReadingType::ThreeCard: return CardLayout::Layout3Card;
    case ReadingType::Love: return CardLayout::LayoutLove;
    case ReadingType::Happiness: return CardLayout::LayoutHappiness;
    case ReadingType::Success: return CardLayout::LayoutSuccess;
    default: Logger::LogWarning("Should never get here"); return CardLayout::None;
    }
}

std::string TarotMenuView::GetAboutTextKey(ReadingType type) {
    switch (type) {
    case ReadingType::ThreeCard: return "about3cardreadingdialog.desc";
    case ReadingType::Love: return "aboutlovereadingdialog.desc";
    case ReadingType::Happiness: return "abouthappinessreadingdialog.desc";
    case ReadingType::Success: return "aboutsuccessreadingdialog.desc";
    default: return {};
    }
}

TarotMenuView::Reading TarotMenuView::MakeReading(ReadingType type, std::int32_t price) const {
    Reading r;
    r.type = type;
    r.price = price;
    auto* tarot = Tarot();
    // The held count decides between free and paid: with 2 held, hasCost is false and the button
    // shows 2; with 0 held, or without a manager, hasCost is true and it shows the price.
    r.held = tarot ? tarot->AppSave().GetDailyTarotData().GetFreeReadings(characterToShow, type) : 0;
    r.hasCost = r.held <= 0;
    r.name = tarot && tarot->Content() ? tarot->Content()->GetReadingName(type) : std::string();
    // The same label goes to the free-reading event and to the purchase flow, so both name a
    // reading alike.
    r.label = Runtime::EnumToString(characterToShow) + Runtime::EnumToString(type);
    return r;
}

void TarotMenuView::Initialize() {
    if (mbInit) {
        return;
    }
    UIMenuViewWithBack::Initialize();
    auto* tarot = Tarot();
    const TarotDataManager* content = tarot ? tarot->Content() : nullptr;
    const auto* character = content ? content->GetCharacterData(characterToShow) : nullptr;
    if (!character) {
        Logger::LogError("TarotMenuView: no tarot character data for " + Runtime::EnumToString(characterToShow));
        return;
    }
    dc = Tessel::DialogController::Instance();
    HideNavBar(true);
    if (buttonBlock) {
        buttonBlock->SetActive(true);
    }
    auto* group = Group();
    if (group) {
        if (const auto* bg = content->GetCharacterMenuBackground(characterToShow)) {
            group->SetBackground(bg->background);
        }
    }
    // Read once and kept for this visit: the buttons and Choose go by this value even if the
    // tutorial is completed meanwhile.
    ftueActive = !tarot->IsFTUE_All_Completed();
    CharacterText welcome;
    if (!ftueActive) {
        welcome = tarot->GetReadingMenuWelcomeText(characterToShow);
    } else if (const auto* line = content->GetFTUEText(FTUE_Lines::Kesh_2)) {
        welcome = *line;
    }
    if (dc) {
        auto* controller = dc;
        const auto who = characterToShow;
        // The welcome line waits for the portrait's callback. The callback copies the text and the
        // character instead of capturing the view.
        TarotDialogue::ShowPortrait(
            *controller, who, TarotDialogue::Expression(welcome, who, *content), TarotDialogue::Position::Right,
            [controller, who, welcome] { TarotDialogue::SayLine(*controller, who, welcome, nullptr, false, false); });
    }

    reading3Card = MakeReading(ReadingType::ThreeCard, character->reading3CardCost);
    readingSpecialty = MakeReading(content->GetSpecialty(characterToShow), character->readingSpecialtyCost);
    const auto setUp = [](TarotOptionButton* button, const Reading& r) {
        if (button) {
            button->Setup(r.name, r.hasCost, r.hasCost ? r.price : r.held);
        }
    };
    setUp(button1.Get(), reading3Card);
    setUp(button2.Get(), readingSpecialty);
    if (button1) {
        // Listeners add up, so old ones are dropped first; otherwise one tap could run Choose
        // twice and spend two readings.
        button1->RemoveAllListeners();
        button1->AddListener([this] { Choose(reading3Card, CardLayout::Layout3Card, false); });
        // During the tutorial a reading that costs coins stays disabled: with 0 held this gives
        // false, with 1 held true.
        button1->SetInteractable(!ftueActive || !reading3Card.hasCost);
    }
    if (button2) {
        button2->RemoveAllListeners();
        button2->AddListener([this] { Choose(readingSpecialty, GetSpecialtyLayout(readingSpecialty.type), true); });
        button2->SetInteractable(!ftueActive || !readingSpecialty.hasCost);
    }
    if (aboutButtonText) {
        aboutButtonText->SetText(
            Runtime::Format(Loc("app.aboutreading"), TarotDataManager::GetCharacterNameLC(characterToShow)));
    }
    if (aboutButton) {
        aboutButton->onClick.RemoveAllListeners();
        aboutButton->onClick.AddListener([this] { HandleAboutButton(); });
        aboutButton->SetInteractable(!ftueActive);
    }
    dialogString = Loc("about3cardreadingdialog.desc") + "\n\n" + Loc(GetAboutTextKey(readingSpecialty.type));
    mbInit = true;
}

// recordAlways is true for the specialty button and false for the three-card one, so during the
// tutorial only a free three-card reading goes unrecorded.
void TarotMenuView::Choose(const Reading& reading, CardLayout layout, bool recordAlways) {
    UIHost::PlayButtonClick();
    auto* tarot = Tarot();
    if (!tarot) {
        return;
    }
    if (!reading.hasCost) {
        // Read before AddReading takes one away, so the event carries the count from before the
        // spend: with 3 held it reports 3 while 2 remain.
        const std::int32_t heldBefore =
            tarot->AppSave().GetDailyTarotData().GetFreeReadings(characterToShow, reading.type);
        tarot->AppSave().AddReading(characterToShow, reading.type, -1);
        SaveServices::RequestSaveAppData(false);
        // The tutorial's own free reading is not counted.
        const bool record = recordAlways || !ftueActive;
        // Copied because reading refers to a member of this view, and StartReading switches the
        // parent to another screen before the event is recorded.
        const std::string label = reading.label;
        StartReading(layout);
        if (record) {
            DailyTarotEvent event(DailyTarotEvent::Events::SpentFreeReading, label, heldBefore);
            AnalyticsSystem::RecordEvent(event);
        }
        return;
    }
    const std::string confirm = Runtime::Format(Loc("payconfirm.tarotreading"), reading.name,
                                                TarotDataManager::GetCharacterNameLC(characterToShow), reading.price);
    // The purchase may finish after this menu is gone; the Ref lets the callback notice that and
    // start nothing. The paid reading starts only from this callback, so until it runs the menu
    // stays as it is.
    Engine::Ref<TarotMenuView> self = this;
    PurchaseFlow::Start(
        IAPItemType::Coins, reading.price,
        [self, layout] {
            if (auto* menu = self.Get()) {
                menu->StartReading(layout);
            }
        },
        AppView::Tarot, confirm, reading.label, ItemType::TarotReading);
}

void TarotMenuView::StartReading(CardLayout layout) {
    if (dc) {
        // No callback is passed, so the screen switch does not wait for the portrait to leave.
        TarotDialogue::HidePortrait(*dc, characterToShow, TarotDialogue::Position::Right, nullptr, false);
    }
    GotoReading(layout);
}

void TarotMenuView::GotoReading(CardLayout layout) {
    TarotShuffleView::cardLayout = layout;
    TarotShuffleView::characterToShow = characterToShow;
    auto* tarot = Tarot();
    const auto* character = tarot && tarot->Content() ? tarot->Content()->GetCharacterData(characterToShow) : nullptr;
    if (character && !character->themeMusic.empty()) {
        UIHost::Get()->PlayMusic(character->themeMusic);
    }
    if (auto* group = Group()) {
        group->SetView(TarotSubView::Shuffle);
    }
}

void TarotMenuView::HandleAboutButton() {
    UIHost::PlayButtonClick();
    auto* tarot = Tarot();
    const std::string name = tarot && tarot->Content() ? tarot->Content()->GetCharacterName(characterToShow) : "";
    ModalBuilder()
        .TitleUnlocalized(Runtime::Format(Loc("aboutreadingdialog.title"), name))
        .DescriptionUnlocalized(dialogString)
        .GreenButton0(ButtonType::Default, "app.ok")
        .ModalCallback([](ModalButton) {});
}

// Asks the manager again rather than using ftueActive. Until the tutorial is completed, or without
// a manager, going back leads to the story tab and not to the character selection.
bool TarotMenuView::OnGoBack() {
    auto* tarot = Tarot();
    if (tarot && tarot->IsFTUE_All_Completed()) {
        if (auto* group = Group()) {
            group->SetView(TarotSubView::CharacterSelect);
        }
    } else {
        TarotView::GoToStoryTab();
    }
    return true;
}

void TarotMenuView::Shutdown() {
    if (!mbInit) {
        return;
    }
    // Cleared first, so a second Shutdown reached from the calls below returns at once.
    mbInit = false;
    // The listeners capture this view, so they must not stay on the buttons after it has shut
    // down.
    for (auto* button : {button1.Get(), button2.Get()}) {
        if (button) {
            button->RemoveAllListeners();
        }
    }
    if (aboutButton) {
        aboutButton->onClick.RemoveAllListeners();
    }
    HideNavBar(false);
    if (buttonBlock) {
        buttonBlock->SetActive(false);
    }
    if (dc) {
        dc->SoftClose();
    }
    if (auto* group = Group()) {
        group->ResetBackground();
    }
    UIMenuViewWithBack::Shutdown();
}

} // namespace Talvorin
