#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace Server {

class Store;

// Loads a seed document (accounts with identities, data, statistics and mail; catalog, coupons,
// news, segments, title and publisher data, the lobby answer) for tests and demos.
class Seeder {
public:
    // Returns {"accounts": {<ref>: <PlayFabId>}} on success; sets `error` and returns null otherwise.
    static nlohmann::json Apply(Store& store, const nlohmann::json& seed, std::int64_t nowMs, std::string& error);
    // The title-data file the content pipeline writes: a JSON object of texts.
    static bool LoadTitleData(Store& store, const std::string& path, std::string& error);
};

} // namespace Server
