#pragma once
// The bootstrap: runs once per process, before the first scene loads, and creates the
// persistent objects of the whole run in their fixed order.
namespace Talvorin {

class Init {
public:
    static constexpr const char* kFirstScene = "title";

    // False (logged) when the application manager could not be created.
    static bool Initialize();
};

} // namespace Talvorin
