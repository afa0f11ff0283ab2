/*
 * Brings the Facebook SDK up once and reports an activation each time the app comes back. Setup
 * runs on every resume: it activates at once if the SDK is ready, otherwise it starts Init and
 * leaves the activation to InitCallback.
 */
#include "liveops/tracking/FacebookManager.h"

#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "liveops/tracking/IDFAManager.h"
#include "sdk/facebook/FacebookApp.h"

namespace Talvorin {

void FacebookManager::Setup() {
    if (Facebook::FacebookApp::IsInitialized()) {
        Facebook::FacebookApp::ActivateApp();
        return;
    }
    // A resume during a pending Init must not start a second one.
    if (isFBInitializing)
        return;
    isFBInitializing = true;
    Engine::Ref<FacebookManager> self(this);
    Facebook::FacebookApp::Init(
        [self] {
            if (self)
                self->InitCallback();
        },
        [self](bool isGameShown) {
            if (self)
                self->OnHideUnity(isGameShown);
        });
}

void FacebookManager::InitCallback() {
    isFBInitializing = false;
    // Left uninitialized, the next resume tries again.
    if (!Facebook::FacebookApp::IsInitialized())
        return;
    // Tracking and data options are set before the activation is sent.
    Facebook::FacebookApp::SetAdvertiserTrackingEnabled(IDFAManager::IsTrackingAuthorized());
    Facebook::FacebookApp::SetDataProcessingOptions({kDataProcessingOption}, 0, 0);
    Facebook::FacebookApp::ActivateApp();
}

void FacebookManager::OnHideUnity(bool isGameShown) { Engine::Time::SetTimeScale(isGameShown ? 1.0f : 0.0f); }

void FacebookManager::OnApplicationPause(bool paused) {
    if (!paused)
        Setup();
}

} // namespace Talvorin
