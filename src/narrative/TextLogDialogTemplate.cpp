/*
 * Builds the text log's object tree in code and registers that builder under the dialog's template
 * path. Build puts the backdrop, menu, dialog and click source on the root, then adds a panel with
 * a scrolling text area and a close button. As the parts are made, they are stored in the menu's
 * and the dialog's fields, through which those two reach them later.
 */
#include "core/app/UITemplateKit.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextLabel.h"
#include "narrative/MusicManager.h"
#include "narrative/NarrativeLogMenu.h"
#include "narrative/TextLogDialog.h"
#include "ui/SFXSourceListener.h"
#include "ui/UIAssetPaths.h"

namespace Tessel {

namespace {

using namespace Talvorin::UITemplateKit;
namespace Paths = Talvorin::UIAssetPaths;

constexpr Engine::Vector2 kPanel{1000, 1600};
constexpr const char* kClickSound = "Assets/Audio/SFX/buttonClick.wav";

void Build(Engine::GameObject& root) {
    Rect(root).Stretch();
    // The dimmed backdrop takes the taps meant for the story below.
    root.AddComponent<Engine::Image>().SetColor(Engine::Color(0.04f, 0.02f, 0.08f, 0.78f));
    auto& menu = root.AddComponent<NarrativeLogMenu>();
    menu.narrativeLogMenuGroup = &root.AddComponent<Engine::CanvasGroup>();
    auto& dialog = root.AddComponent<TextLogDialog>();
    dialog.narrativeMenu = &menu;
    // Its own source, muted with the other sound effects by the sound toggle.
    auto& click = root.AddComponent<Engine::AudioSource>();
    // Otherwise the click would sound as soon as the dialog appears.
    click.playOnAwake = false;
    click.SetClip(MusicManager::Clip(kClickSound));
    menu.clickAudioSource = &click;
    root.AddComponent<Talvorin::SFXSourceListener>().defaultCategory = Talvorin::SFXSourceListener::Category::SFX;

    auto* panel = Node("Panel", &root, kPanel);
    AddImage(*panel, Paths::kDialogPanel, Engine::Color(1, 1, 1, 0.96f));

    // Measured from the panel's centre: the area is 920 by 1340 and shifted up by 50, so it runs
    // from -620 to 720 in a panel that runs from -800 to 800. The close button, centred at -710
    // and 120 high, spans -770 to -650 and so stays 30 below the text.
    auto* scroll = Node("NarrativeLogView", panel, {kPanel.x - 80, kPanel.y - 260}, {0, 50});
    auto& content = AddVerticalScroll(*scroll);
    menu.narrativeLogView = scroll->GetComponent<Engine::ScrollRect>();
    auto& layout = content.gameObject().AddComponent<Engine::VerticalLayoutGroup>();
    layout.childControlWidth = true;
    // The layout sizes the label, but height is not force-expanded, so the label takes the height
    // its text needs. The fitter then grows the content to match, which gives the scroll view its
    // range.
    layout.childControlHeight = true;
    layout.childForceExpandWidth = true;
    layout.childForceExpandHeight = false;
    content.gameObject().AddComponent<Engine::ContentSizeFitter>().SetVerticalFit(
        Engine::ContentSizeFitter::FitMode::PreferredSize);
    menu.narLogViewtextAdapter =
        &AddLabel(*Node("LogText", &content.gameObject()), "", 42, Engine::TextAlignment::TopLeft);

    // Below the text, clear of the corner tools of debug runs.
    auto* close = Node("CloseButton", panel, {120, 120}, {0, -kPanel.y / 2 + 90});
    dialog.closeButton = &AddButton(*close, Paths::kButtonAltClose, "", 40);
}

} // namespace

void TextLogDialog::Register() {
    // A repeated call keeps the builder already registered.
    if (!Engine::Templates::Contains(kTemplatePath))
        Engine::Templates::Register(kTemplatePath, Build);
}

} // namespace Tessel
