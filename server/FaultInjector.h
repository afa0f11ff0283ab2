#pragma once

#include "server/Outcome.h"

#include <nlohmann/json.hpp>

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Server {

// One planned failure: the next `count` calls named `call` ("*" for any) fail, answer late or
// find their ticket expired.
struct Fault {
    std::string call;
    int count = 1;
    int errorCode = 0;  // the service's code; 0 with an httpStatus gives a bare HTTP failure
    int httpStatus = 0; // 0: the code's usual status
    int delayMs = 0;
    bool expireTicket = false;
};

class FaultInjector {
public:
    // Reads {"call":..., "count":..., "errorCode":..., "httpStatus":..., "delayMs":..., "expireTicket":...}.
    static Outcome<Fault> Parse(const nlohmann::json& body);

    void Add(Fault fault);
    void Clear();
    // The fault due for this call, counting it down.
    std::optional<Fault> Take(const std::string& call);

private:
    std::mutex mMutex;
    std::vector<Fault> mFaults;
};

} // namespace Server
