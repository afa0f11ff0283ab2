/*
 * Plays a chain of portrait-and-line steps, each started by the callback of the one before, and
 * ends with a popup whose answer finishes the run. Start stores the completion callback and the
 * shared dialog controller, and each scripted step names its follower as it calls Step. ForceDone
 * reports completion and then closes, while Close and the destructor end the run without
 * reporting.
 */
#include "dailies/TarotFTUEScript.h"

#include "dailies/TarotDataManager.h"
#include "dailies/TarotDialogue.h"
#include "dailies/TarotSayBox.h"
#include "ui/ModalBuilder.h"

namespace Talvorin {

using Position = TarotDialogue::Position;

TarotFTUEScript::TarotFTUEScript(const TarotDataManager& content_, TarotSayBox* sayBox_)
    : content(content_), sayBox(sayBox_) {}

TarotFTUEScript::~TarotFTUEScript() { Close(); }

void TarotFTUEScript::Start(std::function<void()> done, Tessel::Stage* stage) {
    onDone = std::move(done);
    dc = Tessel::DialogController::Instance();
    // Without a dialog controller nothing can be shown, so the callback runs at once and whoever
    // waits for it is not left hanging.
    if (!dc) {
        ForceDone();
        return;
    }
    if (auto* box = sayBox.Get()) {
        box->SetInputEnabled(true);
        box->PlayContinueAnimation(true);
    }
    if (stage) {
        dc->SetActiveStage(stage);
    }
    Script_KeshPart0();
}

// The text is copied into the nested callbacks, so they need no pointer into the content, and a
// missing entry becomes a blank line. Close sets dc to null, so a late callback that leads to
// another Step stops here instead of showing a portrait.
void TarotFTUEScript::Step(int line, int character, std::function<void()> next) {
    if (!dc) {
        return;
    }
    const auto who = static_cast<TarotCharacters>(character);
    const CharacterText* text = content.GetFTUEText(static_cast<FTUE_Lines>(line));
    const CharacterText said = text ? *text : CharacterText{};
    auto* controller = dc;
    TarotDialogue::ShowPortrait(*controller, who, TarotDialogue::Expression(said, who, content), Position::Middle,
                                [controller, who, said, next = std::move(next)] {
                                    TarotDialogue::SayLine(*controller, who, said, [controller, who, next] {
                                        TarotDialogue::HidePortrait(*controller, who, Position::OffscreenRight, next);
                                    });
                                });
}

void TarotFTUEScript::Script_KeshPart0() {
    Step(static_cast<int>(FTUE_Lines::Kesh_0), static_cast<int>(TarotCharacters::Kesh),
         [this] { Script_VilmePart0(); });
}

void TarotFTUEScript::Script_VilmePart0() {
    Step(static_cast<int>(FTUE_Lines::Vilme_0), static_cast<int>(TarotCharacters::Vilme),
         [this] { Script_CorvanPart0(); });
}

void TarotFTUEScript::Script_CorvanPart0() {
    Step(static_cast<int>(FTUE_Lines::Corvan_0), static_cast<int>(TarotCharacters::Corvan),
         [this] { Script_KeshPart1(); });
}

void TarotFTUEScript::Script_KeshPart1() {
    Step(static_cast<int>(FTUE_Lines::Kesh_1), static_cast<int>(TarotCharacters::Kesh),
         [this] { Script_FreeReadingPopup(); });
}

void TarotFTUEScript::Script_FreeReadingPopup() {
    const CharacterText* text = content.GetFTUEText(FTUE_Lines::Popup_0);
    ModalBuilder()
        .DescriptionUnlocalized(text ? text->text0 : std::string())
        .GreenButton0(ButtonType::Default, "app.ok")
        .ModalCallback([this, weak = std::weak_ptr<bool>(alive)](ModalButton) {
            if (!weak.expired()) {
                ForceDone();
            }
        });
}

void TarotFTUEScript::ForceDone() {
    // Emptying onDone before the call means that a ForceDone reached from inside done() finds
    // nothing to run. A moved-from std::function is not guaranteed to be empty, hence the explicit
    // nullptr.
    if (auto done = std::move(onDone)) {
        onDone = nullptr;
        done();
    }
    Close();
}

void TarotFTUEScript::Close() {
    if (dc) {
        dc->SoftClose();
    }
    if (auto* box = sayBox.Get()) {
        box->SetInputEnabled(false);
        box->PlayContinueAnimation(false);
    }
    onDone = nullptr;
    dc = nullptr;
}

} // namespace Talvorin
