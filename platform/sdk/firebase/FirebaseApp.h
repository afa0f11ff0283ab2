#pragma once
// Stand-in for the Firebase core: the dependency check answers Available unless the run
// switched Firebase off.

#include <string>

namespace Firebase {

enum class DependencyStatus { Available, UnavailableDisabled, UnavailableOther };

class FirebaseApp {
public:
    static DependencyStatus CheckAndFixDependencies();
    // `--sdk firebase=off`: the check fails and nothing is recorded.
    static void SetAvailable(bool available);
    static std::string StatusName(DependencyStatus status);
};

} // namespace Firebase
