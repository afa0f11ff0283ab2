#pragma once

namespace Talvorin {

// Whether Firebase may be used: set once its dependency check answered Available.
class NotificationUtils {
public:
    static bool IsFirebaseInitialized();
    static void SetFirebaseInitialized(bool ready);
};

} // namespace Talvorin
