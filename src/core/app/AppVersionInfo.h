/*
 * Maps the record to and from JSON and gives it a resource wrapper type.
 */
#pragma once
// The build information record in the built-in resources, written when the game is built.
#include "core/bundles/ResourceWrapper.h"

#include "runtime/DateTime.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace Talvorin {

struct AppVersionInfo {
    std::string version;
    std::string build;
    std::string commit;
    std::string commit_short;
    std::string branch;
    // Seconds since the Unix epoch, so the default 0 reads as 1 January 1970.
    std::int64_t timestamp = 0;
    std::string lastCommitComment;

    std::string ToString() const;
    static Runtime::DateTime GetNowFromTimeStamp(std::int64_t ts);
    static std::int64_t GetTimeStampFromNow();
};

// The member names are the JSON keys. A key absent from the JSON leaves its member at the default
// value instead of throwing.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(AppVersionInfo, version, build, commit, commit_short, branch, timestamp,
                                                lastCommitComment)

class AppVersionInfoWrapper : public ResourceWrapper<AppVersionInfo> {};

} // namespace Talvorin
