#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/analytics/IAnalyticsService.h"

namespace Talvorin {

// Sends each event to Firebase Analytics once Firebase is ready: texts cut to 100
// characters, numbers as doubles, attributes before metrics, at most 25 parameters.
class FirebaseAnalyticsService final : public IAnalyticsService {
public:
    static constexpr std::size_t kMaxParameters = 25;
    static constexpr std::size_t kMaxValueLength = 100;
    static constexpr std::size_t kMaxUserPropertyNameLength = 24;

    void RecordEvent(IAnalytic& analytic) override;

    // Cut to maxLength characters (UTF-8 sequences are kept whole).
    static std::string Truncate(std::string_view value, std::size_t maxLength);
    static std::string SanitizeFirebaseUserPropertyName(std::string_view name);
};

} // namespace Talvorin
