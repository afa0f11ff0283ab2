#pragma once
// What the save layer asks of the cloud-data uploads: requests that are merged and sent at the
// end of the frame. Before the first cloud load of a login a request is dropped with a warning.

namespace Talvorin {

class IPlayFabSaveData {
public:
    virtual ~IPlayFabSaveData() = default;
    virtual bool CanProcessSaveRequest() const = 0;
    virtual void RequestSaveAppData(bool force) = 0;
    virtual void RequestSaveStoryData(bool force) = 0;
    virtual void RequestSaveAllData(bool force) {
        RequestSaveStoryData(force);
        RequestSaveAppData(force);
    }
};

} // namespace Talvorin
