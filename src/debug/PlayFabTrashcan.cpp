/*
 * Shows a PlayFab error in a modal dialog for debugging; both public methods hand over to the same
 * coroutine, which ends when the dialog is answered.
 */
#include "debug/PlayFabTrashcan.h"

#include "sdk/playfab/PlayFabErrorCode.h"
#include "ui/ModalBuilder.h"

namespace Talvorin {

namespace {

// The context and error are references, so they must stay valid until the dialog text has been
// built, which happens before the wait.
Engine::Task<void> ShowError(const std::string& context, const PlayFab::PlayFabError& error) {
    ModalBuilder builder;
    // An error that carries no name of its own gets one from its numeric code.
    const std::string name =
        error.ErrorName.empty() ? std::string(PlayFab::PlayFabErrorCodeName(error.Error)) : error.ErrorName;
    builder.Title("(i)DEBUG " + context, DataBase::Common)
        .DescriptionUnlocalized(name + " " + error.ErrorMessage)
        .GreenButton0(ButtonType::Default, "app.ok", "", DataBase::Common, true);
    auto pressed = builder.ModalTask();
    co_await pressed;
}

} // namespace

Engine::Task<void> PlayFabTrashcan::DebugPlayFabErrorLinkError(const std::string& context,
                                                               const PlayFab::PlayFabError& error) {
    return ShowError(context, error);
}

Engine::Task<void> PlayFabTrashcan::DebugPlayFabLoginError(const std::string& context,
                                                           const PlayFab::PlayFabError& error) {
    return ShowError(context, error);
}

} // namespace Talvorin
