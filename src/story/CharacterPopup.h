#pragma once
// The popup over a tapped route button: the route's name, its published books and progress, and
// one section: the description and start of an unstarted route, the chapter to read next, the
// will-continue-soon notice, or the two ending widgets once the ending is open.

#include <cstdint>
#include <functional>
#include <string>

#include "core/app/Characters.h"
#include "engine/core/Ref.h"
#include "save/RouteProgress.h"
#include "ui/IAndroidBackButtonHandler.h"
#include "ui/UIBase.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class TextLabel;
} // namespace Engine

namespace Talvorin {

class CharacterRouteData;
class SaveFileData;
class UprightReversedWidget;

class CharacterPopup : public Engine::Cloneable<CharacterPopup, UIBase>, public IAndroidBackButtonHandler {
public:
    using GotoStory = std::function<void(std::int32_t book, std::int32_t chapter, bool startingNewBook)>;

    Engine::Ref<Engine::TextLabel> mainNameLabel;
    Engine::Ref<Engine::TextLabel> publishedBooksLabel;
    Engine::Ref<Engine::GameObject> tbcGroup;
    Engine::Ref<Engine::GameObject> mainProgressBarGroup;
    Engine::Ref<Engine::Image> mainFillProgress;
    Engine::Ref<Engine::Image> mainBookmark;
    Engine::Ref<Engine::TextLabel> mainDescription;
    Engine::Ref<Engine::GameObject> greyNormalGroup;
    Engine::Ref<Engine::TextLabel> greyNormalStatusLabel;
    Engine::Ref<Engine::TextLabel> greyNormalCurrentBookLabel;
    Engine::Ref<Engine::Button> NormalActionBtn;
    Engine::Ref<Engine::TextLabel> normalButtonLabel;
    Engine::Ref<Engine::GameObject> greyTBCGroup;
    Engine::Ref<Engine::TextLabel> greyTBCLabel;
    Engine::Ref<Engine::GameObject> greyUREndingGroup;
    Engine::Ref<UprightReversedWidget> uprightWidget;
    Engine::Ref<UprightReversedWidget> reversedWidget;
    Engine::Ref<Engine::GameObject> greyAllDoneGroup;
    Engine::Ref<Engine::TextLabel> allDoneLabel;
    Engine::Ref<Engine::GameObject> footerButtonGroup;
    Engine::Ref<Engine::Button> MenuBtn;
    Engine::Ref<Engine::TextLabel> menuButtonLabel;
    // Escape presses it, as a tap beside the popup would.
    Engine::Ref<Engine::Button> closeButton;

    // False when the character's story slot cannot be read. An empty gotoMenu leaves the menu
    // button shown but not interactable.
    bool SetupDialog(Characters c, std::function<void()> gotoMenu, GotoStory gotoStory);
    void Reset();
    Engine::Button* GetBackButton() override { return closeButton.Get(); }
    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

    static std::string GetPublishBookString(const CharacterRouteData& route);
    static std::string GetRouteDescriptionKey(Characters c);
    static bool HasCompletedAllNonFinaleChapters(const CharacterRouteData& route, RouteProgress highest);
    static RouteProgress GetNextBookToOpen(const SaveFileData& record, const CharacterRouteData& route,
                                           RouteProgress highest, RouteProgress current);
};

} // namespace Talvorin
