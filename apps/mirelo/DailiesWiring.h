#pragma once
// The daily tarot and wheel managers the application owns for the whole run, the dailies'
// content, the Dailies tab's dot and the reminders on going to the background.

#include <memory>

namespace Talvorin {

class AppSaveFileManager;
class DailiesContent;
class DailyFortuneManager;
class DailyTarotManager;
class SessionSaveFileManager;

class DailiesWiring {
public:
    // Once at start-up, with the screen framework's templates: the dailies' screens.
    static void Install();

    DailiesWiring(AppSaveFileManager& appSave, SessionSaveFileManager& sessionSave);
    ~DailiesWiring();
    DailiesWiring(const DailiesWiring&) = delete;
    DailiesWiring& operator=(const DailiesWiring&) = delete;

    // Wheel, then tarot reminders.
    void ScheduleNotifications() const;
    // Reads the shipped content into the managers; once the bundles are there (again when
    // the first read found none).
    void EnsureContent();
    // After the cloud records loaded: the special-scene flags.
    void CheckForNewContent() const;

    DailyTarotManager& Tarot() const { return *mTarot; }
    DailyFortuneManager& Fortune() const { return *mFortune; }

private:
    AppSaveFileManager& mAppSave;
    bool mContentLoaded = false;
    std::unique_ptr<DailiesContent> mContent;
    std::unique_ptr<DailyFortuneManager> mFortune;
    std::unique_ptr<DailyTarotManager> mTarot;
};

} // namespace Talvorin
