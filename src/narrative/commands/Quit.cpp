/*
 * Ends the application through its ApplicationManager, or directly through the engine when there
 * is none.
 */
#include "narrative/commands/Quit.h"

#include "core/app/ApplicationManager.h"
#include "engine/core/Application.h"

namespace Tessel {

void Quit::OnEnter() {
    if (auto* app = Talvorin::ApplicationManager::Instance())
        app->Quit();
    else
        Engine::Application::Quit(0);
}

} // namespace Tessel
