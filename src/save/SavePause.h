#pragma once
// What the save layer does when the game goes to the background: the session record is written
// (a failed write is logged and the rest of the pause handling still runs), and once cloud
// saving is allowed the keys-full notification is scheduled.

namespace Talvorin {

class AppSaveFileManager;
class SessionSaveFileManager;

class SavePause {
public:
    static void OnApplicationPause(SessionSaveFileManager& session, AppSaveFileManager& app);
};

} // namespace Talvorin
