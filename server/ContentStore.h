#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Server {

class Store;

struct NewsRow {
    std::string newsId;
    std::string title;
    std::string body;
    std::int64_t timestampMs = 0;
};

// Title-wide content: title data, publisher data and news.
class ContentStore {
public:
    static const char* const kSchema;

    explicit ContentStore(Store& store) : mStore(store) {}

    std::map<std::string, std::string> GetTitleData(const std::vector<std::string>& keys);
    bool SetTitleData(const std::map<std::string, std::string>& data);
    std::map<std::string, std::string> GetPublisherData(const std::vector<std::string>& keys);
    bool SetPublisherData(const std::string& key, const std::string& value);
    std::vector<NewsRow> ListNews(std::int64_t count);
    bool PutNews(const NewsRow& news);

private:
    // Rows of (key, value) from a fixed query, kept when `keys` is empty or names them.
    std::map<std::string, std::string> ReadTextMap(const char* sql, const std::vector<std::string>& keys);

    Store& mStore;
};

} // namespace Server
