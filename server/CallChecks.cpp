/*
 * Guards that handlers share for the body and account of a call. A failed check throws an
 * ApiError, so a handler that gets past one can carry on without testing a result. Optional fields
 * that are absent pass.
 */
#include "server/CallChecks.h"

#include "server/ApiError.h"
#include "server/ServiceContext.h"
#include "server/Store.h"

namespace Server {

void CallChecks::RequireOwnPlayer(ServiceContext& context, const ApiCall& call) {
    const auto requested = call.in.OptionalString("PlayFabId");
    // No id, or an empty one, means the caller's own records, so the store is not asked.
    if (!requested || requested->empty())
        return;
    const auto account = context.GetStore().Accounts().GetAccount(call.accountId);
    // A caller whose account is gone gets the same answer as one who names another player.
    if (!account || account->playFabId != *requested)
        throw ApiError::FromCode(ErrorCode::NotAuthorized, "A player may only read their own records");
}

void CallChecks::CheckTitleId(const ServiceContext& context, const ApiCall& call) {
    const auto titleId = call.in.OptionalString("TitleId");
    const std::string& own = context.Options().titleId;
    // Needs both sides: a login without a TitleId passes even when this server has one set.
    if (!own.empty() && titleId && *titleId != own)
        throw ApiError::FromCode(ErrorCode::InvalidTitleId, "Unknown title " + *titleId);
}

AccountRow CallChecks::RequireAccount(ServiceContext& context, std::int64_t accountId) {
    auto account = context.GetStore().Accounts().GetAccount(accountId);
    if (!account)
        throw ApiError::FromCode(ErrorCode::AccountNotFound, "User not found");
    return *account;
}

// JSON numbers beyond 64 bits, or unsigned ones past the signed range, would wrap if read as
// int64 without looking: the range is checked on the number as sent.
std::optional<std::int64_t> CallChecks::BoundedInt(const nlohmann::json& object, const std::string& field,
                                                   std::int64_t min, std::int64_t max, const std::string& name) {
    // `field` is the key looked up here, while `name` is what the error shows the client, so the
    // two may differ.
    const auto it = object.find(field);
    if (it == object.end() || it->is_null())
        return std::nullopt;
    const auto outside = [&] {
        return ApiError::InvalidParam(name, "The " + name + " field must be a whole number from " +
                                                std::to_string(min) + " to " + std::to_string(max) + ".");
    };
    if (it->is_number_unsigned()) {
        const auto value = it->get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(max))
            throw outside();
        return static_cast<std::int64_t>(value);
    }
    // JSON numbers with a fraction or exponent are stored as floating point, so 1.0 and 1e3 are
    // refused although their value is whole. Strings and booleans end here too.
    if (!it->is_number_integer())
        throw outside();
    const auto value = it->get<std::int64_t>();
    if (value < min || value > max)
        throw outside();
    return value;
}

} // namespace Server
