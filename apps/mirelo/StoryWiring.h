#pragma once
// Plugs the story layer (catalogue, chapter flow, story screens) into the seams below it.

#include <memory>

namespace Talvorin {

class SaveLayerManagers;

class StoryWiring {
public:
    static void Install(const std::shared_ptr<SaveLayerManagers>& managers);

    // The main menu's hooks on the story tab: a tab switch forgets its character and sub-view,
    // leaving the menu saves the sub-view, log-out resets it; Community waits while the story
    // home's start-of-menu sequence runs.
    static void ClearStoryTabMemory();
    static void SaveStoryTabView();
    static void ResetStoryTab();
    static bool IsStoryHomeSettingUp();
};

} // namespace Talvorin
