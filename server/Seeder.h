#pragma once

#include "server/Outcome.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace Server {

class Store;

// Loads a seed document (accounts with identities, data, statistics and mail; catalog, coupons,
// news, segments, title and publisher data, the lobby answer) for tests and demos.
class Seeder {
public:
    // {"accounts": {<ref>: <PlayFabId>}} on success.
    static Outcome<nlohmann::json> Apply(Store& store, const nlohmann::json& seed, std::int64_t nowMs);
    // The title-data file the content pipeline writes: a JSON object of texts.
    static Outcome<Done> LoadTitleData(Store& store, const std::string& path);
};

} // namespace Server
