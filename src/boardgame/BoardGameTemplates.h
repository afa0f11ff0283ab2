#pragma once
// The board game's screens as templates, registered by the game's wiring after the screen
// framework's own.

#include <string>

#include "core/localization/DataBase.h"
#include "engine/core/Vector2.h"

namespace Engine {
class Button;
class GameObject;
class GridLayoutGroup;
} // namespace Engine

namespace Talvorin {
class BoardGameAvatarToggleButton;
class BoardGameLootBoxRow;
class BoardGamePlayView;
class BoardGamePostcardComposite;
class BoardGameView;
} // namespace Talvorin

namespace Talvorin::BoardGameTemplates {

// The play page, under the shell's root.
BoardGamePlayView& BuildPlayView(Engine::GameObject& root);

void RegisterBoardGameView();
void RegisterBoardGameAvatarDialog();
void RegisterBoardGameOpponentDialog();
void RegisterBoardGamePostcardView();
void RegisterBoardGameResultsView();
void RegisterBoardGamePages();
void RegisterQVEncounterDialog();
void RegisterAll();
// The rewards and gallery pages of the shell.
void AddRewardPages(Engine::GameObject& root, BoardGameView& view);

// The board game's dialogs share one look: a scrim, a panel of `size` with a title.
Engine::GameObject& DialogPanel(Engine::GameObject& root, Engine::Vector2 size, const char* titleKey);
// A button of a dialog; an empty key leaves the label to the code.
Engine::Button& DialogButton(Engine::GameObject& panel, const char* name, Engine::Vector2 at, const char* sprite,
                             const char* labelKey, DataBase database);
BoardGameAvatarToggleButton& AddAvatarChoice(Engine::GameObject& parent, const std::string& name, float size);
struct PostcardCard {
    Engine::Button* button = nullptr;
    BoardGamePostcardComposite* composite = nullptr;
};
// A tappable postcard of a set's row.
PostcardCard AddPostcardCard(Engine::GameObject& parent, const std::string& name);
BoardGameLootBoxRow& AddLootBoxRow(Engine::GameObject& parent, const std::string& name);
Engine::GridLayoutGroup& ChoiceGrid(Engine::GameObject& panel, Engine::Vector2 size, Engine::Vector2 at, float cell,
                                    int columns);

} // namespace Talvorin::BoardGameTemplates
