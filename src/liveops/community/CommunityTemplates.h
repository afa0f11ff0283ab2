#pragma once

namespace Talvorin::CommunityTemplates {

// The Community tab and the live stream's full-screen dialog.
void RegisterAll();

} // namespace Talvorin::CommunityTemplates
