/*
 * Builds two UI object trees in code and registers each builder under the path its view is
 * instantiated by. A builder stretches the root it is given, adds the view component, creates the
 * children and stores pointers to them in that component's fields. The tile and the item buttons
 * are kept as inactive patterns in a holder of their own, outside the visible column. The dialog's
 * content and its fade image start inactive as well, and LiveStreamDialog turns the content on
 * when it runs.
 */
#include "core/app/UITemplateKit.h"
#include "core/localization/LocalizeUIText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "liveops/community/CommunityLiveStreamButton.h"
#include "liveops/community/CommunityMainView.h"
#include "liveops/community/CommunityTemplates.h"
#include "liveops/community/LiveStreamDialog.h"
#include "ui/FadeTransition.h"
#include "ui/UIAssetPaths.h"

namespace Talvorin::CommunityTemplates {

using namespace UITemplateKit;

namespace {

constexpr float kWidth = 960.0f;

// Starts inactive, so an indicator is seen only after its owner turns it on.
Engine::GameObject* Marker(const char* name, Engine::GameObject& parent, Engine::Vector2 size, Engine::Vector2 at,
                           Engine::Color color) {
    auto* object = Node(name, &parent, size, at);
    AddImage(*object, UIAssetPaths::kAlertDot, color);
    object->SetActive(false);
    return object;
}

CommunityLiveStreamButton& LiveStreamTile(Engine::GameObject& parent) {
    auto* object = Node("LiveStreamButton", &parent, {kWidth, 620}, {0, 0});
    auto& tile = object->AddComponent<CommunityLiveStreamButton>();
    auto& frame = AddImage(*object, UIAssetPaths::kDialogPanel, Engine::Color(0.12f, 0.08f, 0.2f));
    tile.ButtonScript = &object->AddComponent<Engine::Button>();
    tile.ButtonScript->targetGraphic = &frame;
    // The page area is 920 by 420 (960 - 40 wide), which leaves the strip below it for title,
    // message and badges.
    auto* view = Node("WebView", object, {kWidth - 40, 420}, {0, 60});
    tile.webViewImage = &AddImage(*view, UIAssetPaths::kDialogPanel, Engine::Color(0, 0, 0));
    tile.webView = view;
    tile.webViewLoading = Marker("WebViewLoading", *object, {80, 80}, {0, 60}, Engine::Color(1, 1, 1));
    tile.titleLoading = Marker("TitleLoading", *object, {60, 60}, {0, -210}, Engine::Color(1, 1, 1));
    // The live and coming-up badges take the same spot, so at most one of them should be active at
    // a time.
    tile.liveNowBadge = Marker("LiveNow", *object, {70, 70}, {-420, -210}, Engine::Color(1, 0.2f, 0.3f));
    tile.comingUp = Marker("ComingUp", *object, {70, 70}, {-420, -210}, Engine::Color(1, 0.8f, 0.3f));
    tile.alertImage = Marker("Alert", *object, {50, 50}, {450, 280}, Engine::Color(1, 1, 1));
    // The label lies where the title's loading marker is and starts inactive; setting its text
    // alone does not show it, its object must be activated too.
    auto* title = Node("Title", object, {kWidth - 200, 110}, {0, -210});
    tile.titleText = &AddLabel(*title, "", 40);
    title->SetActive(false);
    auto* message = Node("Message", object, {kWidth - 200, 60}, {0, -280});
    tile.messageText = &AddLabel(*message, "", 34);
    message->SetActive(false);
    auto* download = Node("DownloadVaresh", object, {120, 120}, {410, -230});
    tile.buttonDownloadVaresh = &AddButton(*download, UIAssetPaths::kTabButton, "", 30);
    object->SetActive(false);
    return tile;
}

// The preferred size gives a layout group the height to reserve for a button, 180 units, beside
// the plain node size.
Engine::Button& ItemButtonTemplate(Engine::GameObject& parent, const char* name) {
    auto* object = Node(name, &parent, {kWidth, 180});
    PreferredSize(*object, kWidth, 180);
    auto& button = AddButton(*object, UIAssetPaths::kTabButton, "", 46);
    object->SetActive(false);
    return button;
}

void BuildCommunityView(Engine::GameObject& root) {
    Rect(root).Stretch();
    auto& view = root.AddComponent<CommunityMainView>();
    auto* column = Fill("Content", &root);
    // Stacks the three blocks in the order they are created below: 620 + 30 + 600 + 30 + 160 =
    // 1440 units high without the padding.
    auto& layout = column->AddComponent<Engine::VerticalLayoutGroup>();
    layout.padding = {60, 60, 40, 40};
    layout.spacing = 30;

    auto* tiles = Node("LiveStreamContainer", column, {kWidth, 620});
    PreferredSize(*tiles, kWidth, 620);
    view.liveStreamContainer = tiles;
    // The holder hangs on the root, not on the column, so the column's layout reserves no room for
    // it.
    view.liveStreamTemplate = &LiveStreamTile(*Node("Templates", &root, {0, 0}));
    // An inactive parent hides the patterns even if one of them is set active itself.
    view.liveStreamTemplate->gameObject().parent()->SetActive(false);

    auto* buttons = Node("ButtonContent", column, {kWidth, 600});
    auto& list = buttons->AddComponent<Engine::VerticalLayoutGroup>();
    list.spacing = 20;
    PreferredSize(*buttons, kWidth, 600);
    view.buttonContent = buttons;
    // Finds the holder through the tile, so the tile must stay its direct child.
    auto* templates = view.liveStreamTemplate->gameObject().parent();
    view.gamesButtonTemplate = &ItemButtonTemplate(*templates, "GamesButton");
    view.streamButtonTemplate = &ItemButtonTemplate(*templates, "StreamButton");

    auto* redeem = Node("RedeemButton", column, {kWidth, 160});
    PreferredSize(*redeem, kWidth, 160);
    view.redeemButton = &AddButton(*redeem, UIAssetPaths::kTabButton, "settings.redeem", 50);
    if (auto* label = redeem->FindChild("Label"))
        label->AddComponent<LocalizeUIText>();
}

void BuildLiveStreamDialog(Engine::GameObject& root) {
    Rect(root).Stretch();
    auto& dialog = root.AddComponent<LiveStreamDialog>();
    auto* content = Fill("Content", &root);
    AddImage(*content, UIAssetPaths::kDialogPanel, Engine::Color(0, 0, 0));
    dialog.content = content;
    // Alpha 0 keeps the page image unseen until LiveStreamDialog fades it in.
    dialog.webViewImage = &AddImage(*Fill("WebView", content), UIAssetPaths::kDialogPanel, Engine::Color(1, 1, 1, 0));
    dialog.loadingIcon = Marker("Loading", *content, {100, 100}, {0, 0}, Engine::Color(1, 1, 1));
    auto* back = Node("BackButton", content, {120, 120});
    Anchor(*back->GetComponent<Engine::RectTransform>(), {0, 1}, {0, 1});
    back->GetComponent<Engine::RectTransform>()->SetAnchoredPosition({30, -30});
    dialog.backButton = &AddButton(*back, UIAssetPaths::kTabButton, "X", 50);
    content->SetActive(false);
    auto& fade = root.AddComponent<FadeTransition>();
    // The fade image is a child of the root, because the closing step turns the content off while
    // the fade is still running.
    fade.fadeImage = &AddImage(*Fill("Fade", &root), UIAssetPaths::kDialogPanel, Engine::Color(0, 0, 0, 0));
    fade.fadeImage->gameObject().SetActive(false);
    dialog.fade = &fade;
}

} // namespace

// Has to run before LiveStreamDialog::Create, which returns null when its template cannot be
// instantiated.
void RegisterAll() {
    Engine::Templates::Register(CommunityMainView::kTemplatePath, BuildCommunityView);
    Engine::Templates::Register(LiveStreamDialog::kTemplatePath, BuildLiveStreamDialog);
}

} // namespace Talvorin::CommunityTemplates
