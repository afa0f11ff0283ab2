#pragma once

#include <nlohmann/json.hpp>

#include <cstdio>
#include <mutex>
#include <string>

namespace Server {

// One JSON line per Client or Profile call: {"call","body","errorCode"} (0 on success). Credentials
// in the body (device ids, provider tokens, tickets, passwords) are written as the lower-case hex
// SHA-256 of their text, never in the clear.
class CallLog {
public:
    CallLog() = default;
    CallLog(const CallLog&) = delete;
    CallLog& operator=(const CallLog&) = delete;
    ~CallLog();

    // Appends to `path` from now on; false (and no log) when it cannot be opened.
    bool Open(const std::string& path);
    bool IsOpen() const { return mFile != nullptr; }
    void Record(const std::string& call, const std::string& body, int errorCode);

    // The body with every credential member replaced by its digest, at any depth.
    static nlohmann::json Masked(const nlohmann::json& body);
    static bool IsCredential(const std::string& member);

private:
    std::mutex mMutex;
    std::FILE* mFile = nullptr;
};

} // namespace Server
