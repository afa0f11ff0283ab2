/*
 * Builds the link-conflict dialog and its row in code and registers the two builders under their
 * prefab paths. The nodes made here are wired into the components' public references; Setup later
 * writes most of the empty labels and adds a cell for each shown row. The icon list filled at the
 * end of BuildDialog decides which rows can appear and in what order. Icon sprites are drawn on
 * first need and kept for the life of the program, so dialogs share them.
 */
#include "account/LoginConflictCell.h"
#include "account/LoginConflictDialog.h"
#include "core/app/UITemplateKit.h"
#include "core/localization/LocalizationManager.h"
#include "ui/UIAssetPaths.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture2D.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Talvorin {

using namespace UITemplateKit;

namespace {

using IconType = LoginConflictDialog::IconType;

constexpr float kPanelWidth = 940.0f;
// Leaves a margin of (940 - 820) / 2 = 60 on either side of the panel.
constexpr float kRowWidth = 820.0f;
constexpr float kRowHeight = 64.0f;
constexpr int kIconPixels = 48;

// Every compared row, in the enumeration's order.
constexpr std::array<IconType, 13> kRows = {
    IconType::LastLogin,  IconType::Name,          IconType::Coins,        IconType::Keys,     IconType::ChaptersRead,
    IconType::PaidChoice, IconType::Tale,          IconType::Illustration, IconType::PostCard, IconType::Trinket,
    IconType::Book,       IconType::SpecialScenes, IconType::TovanePlayer,
};

// No art ships for these rows: a disc of its own hue per row, drawn once.
std::shared_ptr<Engine::Sprite> GeneratedIcon(IconType type) {
    // Indexed by the enumeration's value, so 14 slots cover 0 to 13; a higher value needs a larger
    // array.
    static std::array<std::shared_ptr<Engine::Sprite>, 14> made;
    // Must stay a reference, since the assignment at the end of the function fills the cache
    // through it.
    auto& sprite = made[static_cast<std::size_t>(type)];
    if (sprite)
        return sprite;
    // Hue is a circle, so 13 / 13 = 1 gives the same red that 0 would; no two rows share it
    // because None, the value 0, has no row.
    const float hue = static_cast<float>(static_cast<int>(type)) / 13.0f;
    const auto channel = [hue](float offset) {
        // One clamped wave serves all three channels, shifted by the offset. At hue 1 red gives |0
        // - 3| - 1 = 2, clamped to 1, while green gives |4 - 3| - 1 = 0 and blue |2 - 3| - 1 = 0,
        // which is pure red.
        const float v = std::fabs(std::fmod(hue * 6.0f + offset, 6.0f) - 3.0f) - 1.0f;
        return static_cast<std::uint8_t>(255.0f * std::clamp(v, 0.0f, 1.0f));
    };
    const std::uint8_t r = channel(0.0f), g = channel(4.0f), b = channel(2.0f);
    std::vector<std::uint8_t> pixels(std::size_t(kIconPixels * kIconPixels * 4));
    const float centre = (kIconPixels - 1) / 2.0f;
    for (int y = 0; y < kIconPixels; ++y) {
        for (int x = 0; x < kIconPixels; ++x) {
            // Signed distance to a circle of radius 22.5 around 23.5: negative inside, positive
            // outside.
            const float d = std::hypot(x - centre, y - centre) - (centre - 1.0f);
            // Softens the edge over one pixel. On row 23, x = 0 has d near 1 and is clear, x = 1
            // has d near 0 and is about half opaque, and x = 2 is solid.
            const float alpha = std::clamp(0.5f - d, 0.0f, 1.0f);
            std::uint8_t* p = &pixels[std::size_t((y * kIconPixels + x) * 4)];
            p[0] = r;
            p[1] = g;
            p[2] = b;
            p[3] = static_cast<std::uint8_t>(255.0f * alpha);
        }
    }
    auto texture = std::make_shared<Engine::Texture2D>(kIconPixels, kIconPixels, std::move(pixels));
    texture->name = "LoginConflictIcon" + std::to_string(static_cast<int>(type));
    sprite = Engine::Sprite::Create(texture);
    return sprite;
}

Engine::TextLabel& Label(Engine::GameObject& parent, const char* name, Engine::Vector2 size, Engine::Vector2 at,
                         float fontSize) {
    return AddLabel(*Node(name, &parent, size, at), "", fontSize);
}

void BuildCell(Engine::GameObject& root) {
    Rect(root).SetSizeDelta({kRowWidth, kRowHeight});
    PreferredSize(root, kRowWidth, kRowHeight);
    auto& cell = root.AddComponent<LoginConflictCell>();
    cell.cellImage = &AddImage(*Node("Icon", &root, {52, 52}, {0, 0}), "");
    // The sides sit at -220 and 220 with width 360, matching the column headers in BuildDialog.
    // They span -400 to -40 and 40 to 400, which leaves 80 in the middle for the 52 wide icon.
    cell.leftText = &AddLabel(*Node("Left", &root, {360, kRowHeight}, {-220, 0}), "", 34);
    cell.rightText = &AddLabel(*Node("Right", &root, {360, kRowHeight}, {220, 0}), "", 34);
}

void BuildDialog(Engine::GameObject& root) {
    auto& dialog = root.AddComponent<LoginConflictDialog>();
    Rect(root).Stretch();
    root.AddComponent<Engine::CanvasGroup>();
    root.AddComponent<Engine::Image>().SetColor(Engine::Color(0.04f, 0.02f, 0.08f, 0.72f));
    auto* panel = Node("Panel", &root, {kPanelWidth, 1800});
    AddImage(*panel, UIAssetPaths::kDialogPanel);
    dialog.titleText = &Label(*panel, "Title", {kRowWidth, 90}, {0, 830}, 56);
    dialog.descriptionText = &Label(*panel, "Description", {kRowWidth, 150}, {0, 710}, 34);
    dialog.colHeaderCurrentText = &Label(*panel, "ColCurrent", {360, 60}, {-220, 600}, 38);
    dialog.colHeaderOtherText = &Label(*panel, "ColOther", {360, 60}, {220, 600}, 38);

    // Sized for all 13 rows: 13 * 64 = 832 high and centred at 560 - 416 = 144, which puts the top
    // edge at 560 whatever the row height. The count has to follow kRows.
    auto* content = Node("Content", panel, {kRowWidth, 13 * kRowHeight}, {0, 560 - 13 * kRowHeight / 2});
    auto& column = content->AddComponent<Engine::VerticalLayoutGroup>();
    column.childForceExpandHeight = false;
    column.childForceExpandWidth = false;
    // Rows stack from the top, so skipped ones leave their space at the bottom.
    column.childAlignment = Engine::TextAnchor::UpperCenter;
    dialog.contentParent = &Rect(*content);

    dialog.instructionText = &Label(*panel, "Instruction", {kRowWidth, 110}, {0, -400}, 34);
    const Engine::Vector2 half{390, 110};
    dialog.pickCurrentButton =
        &AddButton(*Node("PickCurrentBtn", panel, half, {-205, -530}), UIAssetPaths::kButtonGreen, "", 38);
    // Relies on AddButton naming its text child "Label"; the reference is kept so that Setup can
    // write the text.
    dialog.btnCurrentText =
        dialog.pickCurrentButton->gameObject().FindChild("Label")->GetComponent<Engine::TextLabel>();
    dialog.pickOtherButton =
        &AddButton(*Node("PickOtherBtn", panel, half, {205, -530}), UIAssetPaths::kButtonPurple, "", 38);
    dialog.btnOtherText = dialog.pickOtherButton->gameObject().FindChild("Label")->GetComponent<Engine::TextLabel>();
    // Cancel gets its text here because Setup writes only the two pick buttons.
    const auto* localization = LocalizationManager::Instance();
    dialog.cancelButton = &AddButton(*Node("CancelBtn", panel, {560, 110}, {0, -680}), UIAssetPaths::kButtonRed,
                                     localization ? localization->GetText("app.cancel") : "::app.cancel", 38);

    // Setup walks this list in order, so kRows sets the order on screen.
    for (const IconType type : kRows)
        dialog.icons.push_back({type, GeneratedIcon(type)});
}

} // namespace

// Create calls this every time; a path that is already registered keeps its existing template.
void LoginConflictDialog::RegisterTemplates() {
    if (!Engine::Templates::Contains(kTemplatePath))
        Engine::Templates::Register(kTemplatePath, BuildDialog);
    if (!Engine::Templates::Contains(LoginConflictCell::kTemplatePath))
        Engine::Templates::Register(LoginConflictCell::kTemplatePath, BuildCell);
}

} // namespace Talvorin
