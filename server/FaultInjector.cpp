/*
 * Turns a JSON description into a checked Fault and holds a queue of such faults for calls to draw
 * from. Parse is static and touches no queue, so a fault takes effect only once it is passed to
 * Add. Add, Clear and Take share mFaults and hold mMutex throughout, so a count is never taken
 * down by two threads at once.
 */
#include "server/FaultInjector.h"

namespace Server {
namespace {

constexpr int kMaxDelayMs = 120'000;

// A missing or null field succeeds and leaves `out` at its default. A value that is no integer,
// such as 2.5 or "3", becomes low - 1, so the one range check refuses it with the same message.
bool ReadInt(const nlohmann::json& body, const char* name, int low, int high, int& out, std::string& error) {
    if (!body.contains(name) || body[name].is_null())
        return true;
    const nlohmann::json& value = body[name];
    const std::int64_t number = value.is_number_integer() ? value.get<std::int64_t>() : std::int64_t{low} - 1;
    if (number < low || number > high) {
        error = std::string(name) + " must be an integer from " + std::to_string(low) + " to " + std::to_string(high);
        return false;
    }
    out = static_cast<int>(number);
    return true;
}

} // namespace

Outcome<Fault> FaultInjector::Parse(const nlohmann::json& body) {
    std::string error;
    if (!body.is_object()) {
        return Outcome<Fault>::Failure("the body must be a JSON object");
    }
    Fault fault;
    const auto call = body.find("call");
    if (call == body.end() || !call->is_string() || call->get_ref<const std::string&>().empty()) {
        return Outcome<Fault>::Failure("call must name a call, or \"*\"");
    }
    fault.call = call->get<std::string>();
    if (!ReadInt(body, "count", 1, 1'000'000, fault.count, error) ||
        !ReadInt(body, "errorCode", 0, 1'000'000, fault.errorCode, error) ||
        !ReadInt(body, "httpStatus", 0, 599, fault.httpStatus, error) ||
        !ReadInt(body, "delayMs", 0, kMaxDelayMs, fault.delayMs, error))
        return Outcome<Fault>::Failure(error);
    // ReadInt lets 0 through because it means no status was chosen; this closes the gap from 1 to
    // 99.
    if (fault.httpStatus != 0 && fault.httpStatus < 100) {
        return Outcome<Fault>::Failure("httpStatus must be a status from 100 to 599");
    }
    const auto expire = body.find("expireTicket");
    if (expire != body.end() && !expire->is_null()) {
        if (!expire->is_boolean()) {
            return Outcome<Fault>::Failure("expireTicket must be a boolean");
        }
        fault.expireTicket = expire->get<bool>();
    }
    return fault;
}

void FaultInjector::Add(Fault fault) {
    std::lock_guard lock(mMutex);
    mFaults.push_back(std::move(fault));
}

void FaultInjector::Clear() {
    std::lock_guard lock(mMutex);
    mFaults.clear();
}

std::optional<Fault> FaultInjector::Take(const std::string& call) {
    std::lock_guard lock(mMutex);
    for (auto it = mFaults.begin(); it != mFaults.end(); ++it) {
        if (it->call != call && it->call != "*")
            continue;
        // Copied before the countdown because erase invalidates `it`. The oldest match wins, be it
        // a name or "*". A count of 2 serves two calls: the first leaves 1, the second removes the
        // entry.
        Fault due = *it;
        if (--it->count <= 0)
            mFaults.erase(it);
        return due;
    }
    return std::nullopt;
}

} // namespace Server
