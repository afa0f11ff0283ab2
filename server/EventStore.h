#pragma once

#include <cstdint>
#include <optional>
#include <string>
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
    std::optional<std::string> LobbyState();
    bool SetLobbyState(const std::string& json);

private:
    Store& mStore;
    std::int64_t mHistoryRows;
};

} // namespace Server
