#pragma once
// The tab views a feature above the screen framework provides by template; while a template
// is not registered, the tab stays an empty page.

namespace Talvorin::MainMenuTabs {

inline constexpr const char* kDailiesTabTemplate = "Assets/Prefabs/Dailies/DailiesView.prefab";
inline constexpr const char* kCommunityTabTemplate = "Assets/Prefabs/Community/CommunityView.prefab";

} // namespace Talvorin::MainMenuTabs
