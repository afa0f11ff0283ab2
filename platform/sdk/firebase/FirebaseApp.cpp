/*
 * Answers the dependency check from one process-wide flag, available until SetAvailable changes
 * it. The flag is atomic, so it can be switched and read from different threads without a lock.
 */
#include "sdk/firebase/FirebaseApp.h"

#include <atomic>

namespace Firebase {
namespace {

std::atomic<bool> gAvailable{true};

} // namespace

DependencyStatus FirebaseApp::CheckAndFixDependencies() {
    return gAvailable ? DependencyStatus::Available : DependencyStatus::UnavailableDisabled;
}

void FirebaseApp::SetAvailable(bool available) { gAvailable = available; }

std::string FirebaseApp::StatusName(DependencyStatus status) {
    switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableOther: break;
    }
    // Also catches a value outside the enumeration, so each path returns a name.
    return "UnavailableOther";
}

} // namespace Firebase
