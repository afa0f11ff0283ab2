#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Server {

class Store;

// What the analytics collector and the live-stream lobby received, and the lobby's seeded answer.
// Anyone may send to those endpoints, so each history keeps only its newest rows.
class EventStore {
public:
    static const char* const kSchema;

    EventStore(Store& store, std::int64_t historyRows) : mStore(store), mHistoryRows(historyRows) {}

    bool RecordAnalytics(const std::string& paramsJson, std::int64_t nowMs);
    std::vector<std::string> ListAnalytics();
    bool RecordLobbyRequest(const std::string& path, const std::string& body, std::int64_t nowMs);
    std::int64_t LobbyRequestCount();
    // The kept lobby requests, oldest first: (path, body).
    std::vector<std::pair<std::string, std::string>> ListLobbyRequests();
    std::optional<std::string> LobbyState();
    // Also restarts the script: the next POST takes its first answer.
    bool SetLobbyState(const std::string& json);
    // The seeded state for the next POST: an array is a script, one entry per POST and its
    // last entry repeating; anything else answers every POST. None when nothing is seeded.
    std::optional<std::string> NextLobbyAnswer();
    std::optional<std::string> LobbyAuthMessage();
    bool SetLobbyAuthMessage(const std::string& message);

private:
    Store& mStore;
    std::int64_t mHistoryRows;
};

} // namespace Server
