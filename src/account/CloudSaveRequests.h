#pragma once
// The save layer's upload requests, answered by the cloud save sync.

#include "save/IPlayFabSaveData.h"

namespace Talvorin {

class CloudSaveRequests final : public IPlayFabSaveData {
public:
    bool CanProcessSaveRequest() const override;
    void RequestSaveAppData(bool force) override;
    void RequestSaveStoryData(bool force) override;
    void RequestSaveAllData(bool force) override;
};

} // namespace Talvorin
