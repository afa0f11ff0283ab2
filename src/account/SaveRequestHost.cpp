/*
 * Starts an endless routine that waits for the frame's end before each ProcessRequests call,
 * including the first.
 */
#include "account/SaveRequestHost.h"

#include "account/PlayFabSaveData.h"

namespace Talvorin {

void SaveRequestHost::Start() { StartRoutine(Run()); }

Engine::Routine SaveRequestHost::Run() {
    while (true) {
        co_await Engine::EndOfFrame{};
        PlayFabSaveData::ProcessRequests();
    }
}

} // namespace Talvorin
