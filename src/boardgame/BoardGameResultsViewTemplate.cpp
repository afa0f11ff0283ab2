/*
 * Registers the builder for the results page, which fills in the fields of BoardGameResultsView as
 * it creates each object. The page has two panels under one dimmed root: the summary, which is up
 * first, and the wheel, which is built hidden. Both are created here in full, so the view only has
 * to switch between them and set their texts and pictures. The builder must be registered before
 * BoardGameResultsView::Show is called, which gives none without its template.
 */
#include "boardgame/BoardGamePostcardArt.h"
#include "boardgame/BoardGameResultsView.h"
#include "boardgame/BoardGameTemplates.h"
#include "core/app/UITemplateKit.h"
#include "core/localization/DataBase.h"
#include "core/localization/LocalizeUIText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "ui/UIAssetPaths.h"

namespace Talvorin::BoardGameTemplates {

using namespace UITemplateKit;

void RegisterBoardGameResultsView() {
    Engine::Templates::Register(BoardGameResultsView::kTemplatePath, [](Engine::GameObject& root) {
        Rect(root).Stretch();
        root.AddComponent<Engine::CanvasGroup>();
        // A near-black violet at 82 percent opacity stretches over the whole root and dims the
        // board game beneath.
        root.AddComponent<Engine::Image>().SetColor(Engine::Color(0.05f, 0.02f, 0.1f, 0.82f));
        auto& view = root.AddComponent<BoardGameResultsView>();

        auto* summary = Node("summaryPanel", &root, {980, 1500});
        AddImage(*summary, UIAssetPaths::kDialogPanel);
        view.summaryPanel = summary;
        view.titleLabel = &AddLabel(*Node("title", summary, {900, 140}, {0, 620}), "", 74,
                                    Engine::TextAlignment::Center, Engine::Color(1.0f, 0.86f, 0.5f));
        auto& winner = AddImage(*Node("winner", summary, {360, 420}, {0, 330}), "");
        // The picture keeps its proportions inside the 360 by 420 box instead of being stretched
        // to fill it.
        winner.SetPreserveAspect(true);
        view.winnerImage = &winner;
        view.messageLabel = &AddLabel(*Node("message", summary, {880, 120}, {0, 70}), "", 46,
                                      Engine::TextAlignment::Center, Engine::Color(0.95f, 0.9f, 1.0f));
        auto* heading = Node("heartsTitle", summary, {880, 80}, {0, -30});
        AddLabel(*heading, "qv.results.hearts", 42, Engine::TextAlignment::Center, Engine::Color(1.0f, 0.75f, 0.85f));
        // Fixed headings carry their string key and name the database it is looked up in. The
        // continue button below takes its text from Common instead.
        heading->AddComponent<LocalizeUIText>().dataBase = DataBase::BoardGame;
        // Positions are offsets from the panel's centre. The heading above spans 10 down to -70,
        // and this 420 high holder runs on from -70 to -490, clear of the button at -610.
        auto* hearts = Node("heartsHolder", summary, {880, 420}, {0, -280});
        auto& column = hearts->AddComponent<Engine::VerticalLayoutGroup>();
        column.spacing = 10;
        // With both expansions off, the heart rows keep their own size and gather at the top
        // centre instead of spreading over the holder.
        column.childForceExpandHeight = false;
        column.childForceExpandWidth = false;
        column.childAlignment = Engine::TextAnchor::UpperCenter;
        view.heartsHolder = hearts;
        view.continueButton = &DialogButton(*summary, "continueButton", {0, -610}, UIAssetPaths::kButtonGreen,
                                            "app.continue", DataBase::Common);

        auto* wheelPanel = Node("wheelPanel", &root, {980, 1400});
        AddImage(*wheelPanel, UIAssetPaths::kDialogPanel);
        view.wheelPanel = wheelPanel;
        auto* wheelTitle = Node("wheelTitle", wheelPanel, {900, 140}, {0, 560});
        AddLabel(*wheelTitle, "qv.spin.postcard.title", 66, Engine::TextAlignment::Center,
                 Engine::Color(1.0f, 0.86f, 0.5f));
        wheelTitle->AddComponent<LocalizeUIText>().dataBase = DataBase::BoardGame;
        auto* tap = Node("tapButton", wheelPanel, {700, 700}, {0, 40});
        auto& tapImage = AddImage(*tap, BoardGamePostcardArt::kWheel);
        auto& tapButton = tap->AddComponent<Engine::Button>();
        tapButton.targetGraphic = &tapImage;
        view.tapButton = &tapButton;
        // The wheel and its tap button are one object, so turning the wheel turns the touch area
        // with it. The pointer is a sibling and stays still.
        view.wheel = tap;
        auto* pointer = Node("pointer", wheelPanel, {120, 120}, {0, 420});
        // The wheel's top edge is at 40 + 350 = 390 and the pointer reaches down to 360, so the
        // two overlap by 30. Without raycasts the pointer lets a tap there through to the wheel.
        AddImage(*pointer, BoardGamePostcardArt::kWheelPointer).SetRaycastTarget(false);
        // The arrow is drawn pointing right; it points down at the wheel.
        pointer->transform().SetLocalEulerAngles({0, 0, -90});
        view.bottomLabel = &AddLabel(*Node("bottomText", wheelPanel, {900, 120}, {0, -450}), "", 52,
                                     Engine::TextAlignment::Center, Engine::Color::White());
        wheelPanel->SetActive(false);
        root.SetActive(false);
    });
}

} // namespace Talvorin::BoardGameTemplates
