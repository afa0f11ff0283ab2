#pragma once
// The board game's screens as templates, registered by the game's wiring after the screen
// framework's own.

namespace Engine {
class GameObject;
}

namespace Talvorin {
class BoardGamePlayView;
}

namespace Talvorin::BoardGameTemplates {

// The play page, under the shell's root.
BoardGamePlayView& BuildPlayView(Engine::GameObject& root);

void RegisterBoardGameView();
void RegisterAll();

} // namespace Talvorin::BoardGameTemplates
