/*
 * Runs a fixed set of named functions behind the single call ExecuteCloudScript, choosing the
 * branch by comparing FunctionName. Each branch checks its parameters, works on the caller's own
 * account through the store, and fills FunctionResult in a result object prepared up front.
 * Failures reported through the fail helper come back as an ordinary result with an Error member,
 * not as a thrown ApiError.
 */
#include "server/CloudScriptCalls.h"

#include "server/AccountStore.h"
#include "server/ApiError.h"
#include "server/PlayerDataStore.h"
#include "server/Routes.h"
#include "server/ServiceContext.h"
#include "server/Store.h"

#include <cstdlib>

namespace Server {
namespace {

constexpr const char* kNotificationCount = "Notification_Count";
constexpr const char* kVersionNumber = "VersionNumber";
constexpr const char* kNotificationToggle = "NotificationToggle";

// "2.42.7" -> 2042007: the version as one statistic value that orders like the version does.
std::int64_t VersionValue(const std::string& text) {
    // Each part takes three decimal digits, so the largest result is 999999999, which fits 32
    // bits.
    std::int64_t value = 0;
    int parts = 0;
    const char* p = text.c_str();
    while (*p && parts < 3) {
        char* end = nullptr;
        const long part = std::strtol(p, &end, 10);
        // No digits were read, as with "abc" or the second dot of "2..7". Parsing stops here and
        // the missing parts become zero.
        if (end == p)
            break;
        // Clamping keeps a part from spilling into its neighbour: "1.2000.3" gives 1999003, not
        // 3000003.
        value = value * 1000 + std::min<long>(std::max<long>(part, 0), 999);
        ++parts;
        p = *end == '.' ? end + 1 : end;
        // Anything but a dot ends the version, so "2.42-beta.7" is read as 2.42.
        if (*end != '.')
            break;
    }
    // Pads short versions to three parts, so that "2.42" becomes 2042000 and sorts just before
    // "2.42.1" at 2042001.
    for (; parts < 3; ++parts)
        value *= 1000;
    return value;
}

nlohmann::json ScriptError(const std::string& name, const std::string& message) {
    return {{"Error", name}, {"Message", message}, {"StackTrace", ""}};
}

} // namespace

CloudScriptCalls::CloudScriptCalls(ServiceContext& context) : mContext(context) {}

void CloudScriptCalls::Register(Routes& routes) {
    // The handler captures this, so the object must stay alive for as long as the routes can call
    // it.
    routes.AddCall("ExecuteCloudScript", Auth::Session, [this](ApiCall& call) { return ExecuteCloudScript(call); });
}

// The title's cloud-script functions, implemented here instead of in a script runtime. A
// function's own failure is reported in the result's Error member, as the service does.
nlohmann::json CloudScriptCalls::ExecuteCloudScript(ApiCall& call) {
    auto& data = mContext.GetStore().PlayerData();
    const std::string name = call.in.RequiredString("FunctionName");
    const nlohmann::json* params = call.in.OptionalObject("FunctionParameter");
    // A named object, because p may refer to it until the method returns. With it in place, the
    // branches can search p without first testing whether parameters were sent.
    const nlohmann::json noParams = nlohmann::json::object();
    const nlohmann::json& p = params ? *params : noParams;

    nlohmann::json result{{"FunctionName", name},
                          {"Revision", 1},
                          {"Logs", nlohmann::json::array()},
                          {"ExecutionTimeSeconds", 0.0},
                          {"ProcessorTimeSeconds", 0.0},
                          {"MemoryConsumedBytes", 0},
                          {"APIRequestsIssued", 0},
                          {"HttpRequestsIssued", 0}};
    // Captures result by reference and returns a copy with Error added, so the prepared members
    // are still there on failure.
    const auto fail = [&](const std::string& error, const std::string& message) {
        result["Error"] = ScriptError(error, message);
        return result;
    };

    if (name == "UpdateVersionNumberStatistic") {
        const auto version = p.find("versionNumber");
        if (version == p.end() || !version->is_string())
            return fail("JavascriptException", "versionNumber is missing");
        // The version must stay the first entry, because the answer below reads it back through
        // updates.front().
        std::vector<StatisticRow> updates{{kVersionNumber, VersionValue(version->get<std::string>()), 0}};
        const auto init = p.find("initializeNotificationCountStat");
        // The count starts at 0 only when asked for with a true boolean and when no such statistic
        // exists, so repeated calls do not reset an existing count.
        if (init != p.end() && init->is_boolean() && init->get<bool>() &&
            data.GetStatistics(call.accountId, {kNotificationCount}).empty())
            updates.push_back({kNotificationCount, 0, 0});
        if (!data.UpdateStatistics(call.accountId, updates))
            return fail("JavascriptException", "statistics not stored");
        result["FunctionResult"] = {{kVersionNumber, updates.front().value}};
        return result;
    }
    if (name == "UpdateReaderSegments") {
        const auto toggle = p.find("notificationToggleValue");
        // A missing or non-boolean value counts as off and is stored as 0; it is not an error.
        const bool on = toggle != p.end() && toggle->is_boolean() && toggle->get<bool>();
        if (!data.UpdateStatistics(call.accountId, {{kNotificationToggle, on ? 1 : 0, 0}}))
            return fail("JavascriptException", "statistics not stored");
        nlohmann::json ids = nlohmann::json::array();
        // Read after the toggle is stored, so the ids reflect the state following that write.
        for (const auto& s : data.SegmentsOf(call.accountId))
            ids.push_back(s.id);
        result["FunctionResult"] = {{"segments", ids}};
        return result;
    }
    if (name == "CleanupMailbox") {
        const auto ref = p.find("messageref");
        if (ref == p.end() || !ref->is_string() || ref->get_ref<const std::string&>().empty())
            return fail("JavascriptException", "messageref is missing");
        // Only the caller's own read-only entry: the key is looked up under the caller's account.
        const std::string key = ref->get<std::string>();
        // A key that is not there is no failure: nothing is written and the answer says removed is
        // false. A repeated cleanup of the same message therefore succeeds.
        const bool present = !data.GetData(call.accountId, DataScope::ReadOnly, {key}).records.empty();
        if (present && !data.UpdateData(call.accountId, DataScope::ReadOnly, {}, {key}, "Private", call.nowMs))
            return fail("JavascriptException", "mail entry not removed");
        result["FunctionResult"] = {{"removed", present}};
        return result;
    }
    if (name == "DeleteAccount") {
        const bool deleted = mContext.GetStore().Accounts().DeleteAccount(call.accountId);
        // Both outcomes are told through the error text inside FunctionResult; the result's own
        // Error member stays unset.
        result["FunctionResult"] = {{"error", deleted ? "delete OK" : "delete failed"}};
        return result;
    }
    return fail("CloudScriptNotFound", "No function named " + name + " was found to execute");
}

} // namespace Server
