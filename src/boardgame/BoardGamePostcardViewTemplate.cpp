/*
 * Registers the recipe that builds the postcard dialog's object tree under the path the view is
 * made from. Widgets the dialog has to reach later are stored in the view's fields as they are
 * created. Both faces share one canvas and one size, so swapping them reads as turning a card
 * over.
 */
#include "boardgame/BoardGamePostcardArt.h"
#include "boardgame/BoardGamePostcardView.h"
#include "boardgame/BoardGameTemplates.h"
#include "core/app/UITemplateKit.h"
#include "core/localization/DataBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "ui/UIAssetPaths.h"

namespace Talvorin::BoardGameTemplates {

using namespace UITemplateKit;

void RegisterBoardGamePostcardView() {
    Engine::Templates::Register(BoardGamePostcardView::kTemplatePath, [](Engine::GameObject& root) {
        Rect(root).Stretch();
        root.AddComponent<Engine::CanvasGroup>();
        root.AddComponent<Engine::Image>().SetColor(Engine::Color(0.04f, 0.02f, 0.08f, 0.86f));
        auto& view = root.AddComponent<BoardGamePostcardView>();
        view.CardTitle = &AddLabel(*Node("CardTitle", &root, {960, 120}, {0, 700}), "", 64,
                                   Engine::TextAlignment::Center, Engine::Color(1.0f, 0.88f, 0.55f));
        auto* canvas = Node("PostcardCanvas", &root, {780, 980}, {0, 40});
        auto card = AddPostcardCard(*canvas, "PostcardDismissBtn");
        // The card takes the size of the back face. The picture is 60 units smaller both ways,
        // which leaves a 30-unit frame when it is centred.
        card.button->gameObject().GetComponent<Engine::RectTransform>()->SetSizeDelta({780, 980});
        if (auto* bg = card.composite->bg.Get()) {
            bg->gameObject().GetComponent<Engine::RectTransform>()->SetSizeDelta({720, 920});
        }
        if (auto* character = card.composite->character.Get()) {
            // With centred anchors the character stands on the picture's lower edge: -80 less half
            // of 760 is -460, the same as half of 920 below the middle.
            auto* rect = character->gameObject().GetComponent<Engine::RectTransform>();
            rect->SetSizeDelta({620, 760});
            rect->SetAnchoredPosition({0, -80});
        }
        view.PostcardDismissBtn = card.button;
        view.front = card.composite;
        auto* back = Node("PostcardBackDismissBtn", canvas, {780, 980});
        auto& backImage = AddImage(*back, BoardGamePostcardArt::kBack);
        auto& backButton = back->AddComponent<Engine::Button>();
        backButton.targetGraphic = &backImage;
        view.PostcardBackDismissBtn = &backButton;
        // The message is a child of the back face, so it appears and disappears with it.
        view.PostcardMessage = &AddLabel(*Node("PostcardMessage", back, {660, 820}), "", 54,
                                         Engine::TextAlignment::Center, Engine::Color(0.3f, 0.18f, 0.1f));
        // Matches the view's starting state, in which the front is showing.
        back->SetActive(false);
        // Both dialog buttons hang from the root rather than the card's canvas, so they stay in
        // place whichever face is active.
        view.FlipBtn = &DialogButton(root, "FlipBtn", {0, -620}, UIAssetPaths::kButtonPurple, "qv.postcard.flip",
                                     DataBase::BoardGame);
        view.DismissBtn =
            &DialogButton(root, "DismissBtn", {0, -780}, UIAssetPaths::kButtonGreen, "app.ok", DataBase::Common);
        root.SetActive(false);
    });
}

} // namespace Talvorin::BoardGameTemplates
