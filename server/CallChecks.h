#pragma once

#include "server/AccountStore.h"
#include "server/ApiCall.h"

#include <cstdint>
#include <string>

namespace Server {

class ServiceContext;

// Checks several call groups make; each throws the service's error when it fails.
class CallChecks {
public:
    // A `PlayFabId` in the body, when given, must be the caller's own.
    static void RequireOwnPlayer(ServiceContext& context, const ApiCall& call);
    // A `TitleId` in the body must be this title's when the title is set.
    static void CheckTitleId(const ServiceContext& context, const ApiCall& call);
    static AccountRow RequireAccount(ServiceContext& context, std::int64_t accountId);
    // A whole number in [min, max], or none when the field is absent or null.
    static std::optional<std::int64_t> BoundedInt(const nlohmann::json& object, const std::string& field,
                                                  std::int64_t min, std::int64_t max, const std::string& name);
};

} // namespace Server
