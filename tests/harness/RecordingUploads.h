#pragma once
// The cloud uploads as the save layer and the screens ask for them: every request noted with
// its force flag while requests can be processed.

#include <vector>

#include "save/IPlayFabSaveData.h"

namespace Testing {

class RecordingUploads final : public Talvorin::IPlayFabSaveData {
public:
    bool canProcess = true;
    std::vector<bool> appRequests;
    std::vector<bool> storyRequests;
    int forcedApp = 0; // app uploads asked with force

    bool CanProcessSaveRequest() const override { return canProcess; }
    void RequestSaveAppData(bool force) override {
        if (!canProcess)
            return;
        appRequests.push_back(force);
        forcedApp += force ? 1 : 0;
    }
    void RequestSaveStoryData(bool force) override {
        if (canProcess)
            storyRequests.push_back(force);
    }
};

} // namespace Testing
