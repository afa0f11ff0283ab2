#pragma once
// The board game's screens as templates, registered by the game's wiring after the screen
// framework's own.

namespace Talvorin::BoardGameTemplates {

void RegisterBoardGameView();
void RegisterAll();

} // namespace Talvorin::BoardGameTemplates
