#pragma once
// Fakes the player's backend segments for testing paying and non-paying offers: it edits the
// segment list the game read at login (or a list of its own before one exists) and can keep
// it in "FakePlayerSegments.json" in the data folder.

#include "sdk/playfab/ClientModels.h"

#include <functional>
#include <string>
#include <vector>

namespace Talvorin {

class FakeSegmentData {
public:
    using Segments = std::vector<PlayFab::ClientModels::GetSegmentResult>;
    static constexpr const char* kFileName = "FakePlayerSegments.json";

    // The list the segment edits change: the login's when given (asked at each edit, made
    // when the login has not read one yet), else the faker's own.
    static void Init(std::function<Segments*()> playerSegments = {});
    static void addSegment(const std::string& id);
    static void removeSegment(const std::string& id);
    static bool containsSegment(const std::string& id);
    static Segments* getSegments();
    static void setSegments(Segments* list);
    static void setPlayfabManagerSegments() {}
    static std::string printSegments();
    static void switchToPayerSegment(bool flag = true);
    static void switchToNonPayerSegment(bool flag = true);
    static bool usingPayerAccount();
    // The two segment ids; by default the tuning's.
    static void SetSegmentIds(std::string payer, std::string nonPayer);
    static std::string segFilePath();
    static bool writeSegments();
    // A missing or unreadable file keeps the current list (logged).
    static bool readSegments();
};

} // namespace Talvorin
