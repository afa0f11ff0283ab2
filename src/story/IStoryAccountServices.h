#pragma once

#include <optional>
#include <string>

namespace Talvorin {

// What the story asks of the account services beyond the uploads.
class IStoryAccountServices {
public:
    virtual ~IStoryAccountServices() = default;
    // After the next upload the backend recomputes the player's reader segments once.
    virtual void RequestSegmentUpdate() = 0;
    // The title-data text "release_dates" of the latest login that held it; none before.
    virtual std::optional<std::string> ReleaseDatesText() = 0;
};

} // namespace Talvorin
