/*
 * Supplies the save layer's services through seams, each created with a default implementation
 * that needs nothing else to run. Every accessor keeps its seam in a function-local static, so it
 * is built on first use and later calls return the same one. The defaults answer with false, zero
 * or empty values, which callers treat as nothing to do, and only the save requests leave a trace
 * in the log.
 */
#include "save/SaveServices.h"

#include <limits>

#include "foundation/Logger.h"

namespace Talvorin {
namespace {

// Before the uploads exist a request is dropped with a warning.
class NoSaveData final : public IPlayFabSaveData {
public:
    // Also keeps SavePause from scheduling the key notification.
    bool CanProcessSaveRequest() const override { return false; }
    void RequestSaveAppData(bool) override {
        Logger::LogWarning("PlayFabSaveData::RequestSaveAppData() - CANNOT PROCESS REQUEST YET");
    }
    void RequestSaveStoryData(bool) override {
        Logger::LogWarning("PlayFabSaveData::RequestSaveStoryData() - CANNOT PROCESS REQUEST YET");
    }
};

class NoNotifications final : public NotificationImplBase {
public:
    void SendNotification(Runtime::TimeSpan, const std::string&, const std::string&, const std::string&) override {}
    void ClearLocalNotifications() override {}
};

class NoSpecialEvents final : public ISpecialEvents {
public:
    bool IsEventActive(SpecialEventTypes) override { return false; }
    std::string GetRemainingTime(SpecialEventTypes) override { return {}; }
};

// Without a header there is no banner to wait for.
class NoOverlay final : public IWalletOverlay {
public:
    void ShowFeedbackText(const std::string&, IAPItemType, std::function<void()> callback) override {
        // Run at once so that a caller continuing in the callback is not left waiting. The test is
        // needed because calling an empty std::function throws.
        if (callback)
            callback();
    }
    void UpdateKeyTimer(const std::string&) override {}
};

// An empty catalogue: no books, tales or special scenes, and no prologue version newer than a record's.
class NoCatalogue final : public ISaveCatalogue {
public:
    std::vector<std::int32_t> GetRouteBookIndices(Characters) const override { return {}; }
    std::vector<std::string> GetRouteTaleScenes(Characters) const override { return {}; }
    // No int32 is below this minimum, so IsPrologueSaveDataVersionOld gives false for every
    // record.
    std::int32_t GetPrologueHighestVersion() const override { return std::numeric_limits<std::int32_t>::min(); }
    // With zero here and for the book in progress, CheckPrologueUnlocks depends on the play count
    // alone.
    std::int32_t GetPrologueCompletedBooks() const override { return 0; }
    std::int32_t GetPrologueInProgressBook() const override { return 0; }
    std::size_t GetSpecialSceneUnlockCount() const override { return 0; }
    void ReportIllustrationAchievement() override {}
    void RecordIllustrationEvent(Characters, std::int32_t, std::string_view) override {}
};

} // namespace

// The static holds a reference to the seam, and C++ initialises it once even if threads race on
// the first call.
Seam<IPlayFabSaveData>& SaveServices::SaveData() {
    static auto& seam = Seam<IPlayFabSaveData>::Create<NoSaveData>("Talvorin.SaveServices.SaveData");
    return seam;
}

Seam<NotificationImplBase>& SaveServices::NotificationManager() {
    static auto& seam = Seam<NotificationImplBase>::Create<NoNotifications>("Talvorin.SaveServices.Notifications");
    return seam;
}

Seam<ISpecialEvents>& SaveServices::SpecialEvents() {
    static auto& seam = Seam<ISpecialEvents>::Create<NoSpecialEvents>("Talvorin.SaveServices.SpecialEvents");
    return seam;
}

Seam<IWalletOverlay>& SaveServices::Overlay() {
    static auto& seam = Seam<IWalletOverlay>::Create<NoOverlay>("Talvorin.SaveServices.Overlay");
    return seam;
}

Seam<ISaveCatalogue>& SaveServices::Catalogue() {
    static auto& seam = Seam<ISaveCatalogue>::Create<NoCatalogue>("Talvorin.SaveServices.Catalogue");
    return seam;
}

} // namespace Talvorin
