#include "liveops/notifications/NotificationUtils.h"

#include <atomic>

namespace Talvorin {
namespace {

// Written where the dependency check completes, which may be another thread.
std::atomic<bool> gFirebaseReady{false};

} // namespace

bool NotificationUtils::IsFirebaseInitialized() { return gFirebaseReady; }
void NotificationUtils::SetFirebaseInitialized(bool ready) { gFirebaseReady = ready; }

} // namespace Talvorin
