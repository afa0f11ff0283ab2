#pragma once

namespace Talvorin {

// Receives a progress value from 0 to 1.
class IProgress {
public:
    virtual ~IProgress() = default;
    virtual void SetProgress(float progress) = 0;
};

} // namespace Talvorin
