#pragma once
// Stand-in for the games platform's sign-in and achievements. Its state is the data folder's
// "achievements.json": {"achievements": [{"id", "percentCompleted", "completed",
// "lastReportedDate"}], "reports": [{"id", "percent"}]}, written after every report.

#include <functional>
#include <string>
#include <vector>

namespace Games {

struct AchievementDescription {
    std::string id;
    double percentCompleted = 0;
    bool completed = false;
    std::string lastReportedDate;
};

class GamesService {
public:
    static constexpr const char* kFileName = "achievements.json";

    // `--sdk games=fail`: every sign-in fails.
    static void SetFailing(bool failing);
    // The ids the stand-in knows when its file has none yet.
    static void SetKnownAchievements(std::vector<std::string> ids);

    static bool IsSignedIn();
    static void Authenticate(const std::function<void(bool success)>& done);
    static void LoadAchievements(const std::function<void(std::vector<AchievementDescription>)>& done);
    static void ReportProgress(const std::string& id, double percent, const std::function<void(bool)>& done);
    static void Reset();
};

} // namespace Games
