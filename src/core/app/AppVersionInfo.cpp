/*
 * Formats the build record for display, in local time, and converts between Unix seconds and
 * DateTime.
 */
#include "core/app/AppVersionInfo.h"

#include "runtime/Format.h"
#include "runtime/TimeSpan.h"

namespace Talvorin {

std::string AppVersionInfo::ToString() const {
    return Runtime::Format(
        "Version: {0}\nBranch: {1}\nBuild: {2}\nCommit: {3}\nCommit (short): {4}\nTime: {5}\nLastCommitComment: {6}",
        version, branch, build, commit, commit_short, GetNowFromTimeStamp(timestamp).ToLocalTime(), lastCommitComment);
}

Runtime::DateTime AppVersionInfo::GetNowFromTimeStamp(std::int64_t ts) {
    return Runtime::DateTime::UnixEpoch.AddSeconds(static_cast<double>(ts));
}

std::int64_t AppVersionInfo::GetTimeStampFromNow() {
    // Integer division drops the fraction of a second, leaving whole seconds since the epoch, the
    // unit GetNowFromTimeStamp takes.
    return (Runtime::DateTime::UtcNow() - Runtime::DateTime::UnixEpoch).Ticks() / Runtime::TimeSpan::TicksPerSecond;
}

} // namespace Talvorin
