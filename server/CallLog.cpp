/*
 * Appends one line of JSON to a file for each recorded call, with credentials replaced by digests.
 * Record parses the body and has Masked walk it before taking the mutex, so only the write itself
 * is serialised. Open has to come before calls are recorded from other threads, because Record
 * tests mFile without the lock.
 */
#include "server/CallLog.h"

#include "server/Sha256.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <string_view>

namespace Server {
namespace {

// Names are compared exactly, case included. A new credential member must be added here as the
// body spells it, or its value is logged as sent.
constexpr std::array<std::string_view, 12> kCredentials = {
    "AndroidDeviceId", "CustomId",      "ServerAuthCode", "AccessToken", "AuthenticationToken",
    "IdentityToken",   "SessionTicket", "EntityToken",    "Password",    "DeviceToken",
    "Ticket",          "IdToken"};

} // namespace

CallLog::~CallLog() {
    if (mFile)
        std::fclose(mFile);
}

bool CallLog::Open(const std::string& path) {
    std::lock_guard lock(mMutex);
    if (mFile)
        std::fclose(mFile);
    // Cleared at once, so that a failed open below leaves no closed handle for Record or the
    // destructor.
    mFile = nullptr;
    // Digests of device ids are still the player's: the file is the owner's alone.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    mFile = ::fdopen(fd, "a");
    // When fdopen fails the descriptor is still ours to close; after it succeeds, fclose closes
    // both.
    if (!mFile) {
        ::close(fd);
        return false;
    }
    return true;
}

bool CallLog::IsCredential(const std::string& member) {
    for (const auto name : kCredentials)
        if (member == name)
            return true;
    return false;
}

nlohmann::json CallLog::Masked(const nlohmann::json& body) {
    if (body.is_array()) {
        nlohmann::json out = nlohmann::json::array();
        for (const auto& item : body)
            out.push_back(Masked(item));
        return out;
    }
    // A bare value has no member name to mark it as a credential, so it is kept.
    if (!body.is_object())
        return body;
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, value] : body.items()) {
        // Strings are hashed without their JSON quotes and other values as JSON text, so 42 and
        // "42" give the same digest. An object under a credential name is hashed whole, not
        // walked; null stays null.
        if (IsCredential(key) && value.is_string())
            out[key] = Sha256::HexDigest(value.get<std::string>());
        else if (IsCredential(key) && !value.is_null())
            out[key] = Sha256::HexDigest(value.dump());
        else
            out[key] = Masked(value);
    }
    return out;
}

void CallLog::Record(const std::string& call, const std::string& body, int errorCode) {
    if (!mFile)
        return;
    nlohmann::json parsed = body.empty() ? nlohmann::json::object() : nlohmann::json::parse(body, nullptr, false);
    // A body that is not JSON may hold anything: only its digest is kept.
    if (parsed.is_discarded())
        parsed = Sha256::HexDigest(body);
    // Indent -1 keeps the record on one line, and the replace handler swaps invalid UTF-8 for a
    // substitute character where dump would otherwise throw.
    const std::string line = nlohmann::json{{"call", call}, {"body", Masked(parsed)}, {"errorCode", errorCode}}.dump(
                                 -1, ' ', false, nlohmann::json::error_handler_t::replace) +
                             "\n";
    // Write and flush share one lock, so lines from parallel calls do not mix.
    std::lock_guard lock(mMutex);
    std::fwrite(line.data(), 1, line.size(), mFile);
    std::fflush(mFile);
}

} // namespace Server
