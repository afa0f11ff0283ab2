/*
 * Serves title-wide content in two ways: JSON calls registered for sessions, and plain GET routes
 * that deliver files from the content tree. The JSON side reads through the ContentStore and
 * passes title data values and news bodies through BackendPlaceholder with the request's base URL.
 * GetContentDownloadUrl links the two sides, as it returns an address that the /content/ route
 * answers through ServeFile.
 */
#include "server/ContentCalls.h"

#include "server/BackendPlaceholder.h"

#include "server/ApiError.h"
#include "server/ClientApi.h"
#include "server/ContentPath.h"
#include "server/ContentStore.h"
#include "server/Routes.h"
#include "server/ServiceContext.h"
#include "server/Store.h"
#include "server/TimeText.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

namespace Server {
namespace {

// Pages and media say what they are, so a web view renders them and a browser plays them.
const char* ContentTypeOf(const std::filesystem::path& file) {
    // Lowercased before comparing, so "PAGE.HTML" is served as a web page too. Extensions not
    // listed below fall back to a generic binary type.
    std::string ext = file.extension().string();
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == ".html" || ext == ".htm")
        return "text/html; charset=utf-8";
    if (ext == ".png")
        return "image/png";
    if (ext == ".jpg" || ext == ".jpeg")
        return "image/jpeg";
    if (ext == ".mp4")
        return "video/mp4";
    return "application/octet-stream";
}

// Builds the usual API error body but sets the HTTP status to 404, so a file request fails with
// the status a browser expects.
ServiceReply NotFound(const char* message) {
    ApiError error = ApiError::FromCode(ErrorCode::ContentNotFound, message);
    error.httpCode = 404;
    return ClientApi::ErrorReply(error);
}

} // namespace

ContentCalls::ContentCalls(ServiceContext& context) : mContext(context) {}

void ContentCalls::Register(Routes& routes) {
    // The part after the prefix becomes the content key, and ServeFile leaves checking it to
    // ContentPath::Resolve. A request for /stream/a.html looks up the key "stream/a.html".
    routes.Add("GET", "/content/*", [this](const ServiceRequest& http) { return ServeFile(http.matches.at(1)); });
    // The live-stream pages the lobby and the news point at, from the tree's "stream" folder.
    routes.Add("GET", "/stream/*",
               [this](const ServiceRequest& http) { return ServeFile("stream/" + http.matches.at(1)); });
    routes.AddCall("GetTitleData", Auth::Session, this, &ContentCalls::GetTitleData);
    routes.AddCall("GetPublisherData", Auth::Session, this, &ContentCalls::GetPublisherData);
    routes.AddCall("GetTitleNews", Auth::Session, this, &ContentCalls::GetTitleNews);
    routes.AddCall("GetTime", Auth::Session, this, &ContentCalls::GetTime);
    routes.AddCall("GetContentDownloadUrl", Auth::Session, this, &ContentCalls::GetContentDownloadUrl);
}

ContentStore& ContentCalls::Content() { return mContext.GetStore().Content(); }

// Files of the content tree; the transport streams them, with HEAD and ranges.
ServiceReply ContentCalls::ServeFile(const std::string& key) {
    const auto file = ContentPath::Resolve(mContext.ContentRoot(), key);
    if (!file)
        return NotFound("No such content");
    std::error_code ec;
    // The error_code overload reports failure through ec instead of throwing, for instance when
    // the file vanishes after Resolve found it.
    const auto size = std::filesystem::file_size(*file, ec);
    // The file is opened only as a test and closed at once, so an unreadable file gets a 404
    // before a reply with its path and size is built.
    if (ec || !std::ifstream(*file, std::ios::binary))
        return NotFound("Content unreadable");
    ServiceReply reply;
    reply.contentType = ContentTypeOf(*file);
    reply.filePath = *file;
    reply.fileSize = size;
    return reply;
}

nlohmann::json ContentCalls::GetTitleData(ApiCall& call) {
    auto data = Content().GetTitleData(call.in.OptionalStringList("Keys"));
    // Works on the map returned by the store, so the text stored in the database stays as it was.
    // Each value is moved into Replace and then assigned the result.
    for (auto& [key, value] : data)
        value = BackendPlaceholder::Replace(std::move(value), call.request.baseUrl);
    return {{"Data", data}};
}

nlohmann::json ContentCalls::GetPublisherData(ApiCall& call) {
    const auto keys = call.in.OptionalStringList("Keys");
    // ContentStore takes an empty key list as a request for all rows, so without this check a call
    // naming no keys would return the whole publisher table.
    if (keys.empty())
        throw ApiError::InvalidParam("Keys", "The Keys field is required.");
    return {{"Data", Content().GetPublisherData(keys)}};
}

nlohmann::json ContentCalls::GetTitleNews(ApiCall& call) {
    // The lower bound matters to the query as well: SQLite treats a negative LIMIT as no limit.
    const std::int64_t count = std::clamp<std::int64_t>(call.in.OptionalInt("Count").value_or(10), 1, 100);
    nlohmann::json news = nlohmann::json::array();
    for (const auto& item : Content().ListNews(count))
        news.push_back({{"NewsId", item.newsId},
                        {"Title", item.title},
                        {"Body", BackendPlaceholder::Replace(item.body, call.request.baseUrl)},
                        {"Timestamp", TimeText::FromUnixMs(item.timestampMs)}});
    return {{"News", news}};
}

nlohmann::json ContentCalls::GetTime(ApiCall& call) { return {{"Time", TimeText::FromUnixMs(call.nowMs)}}; }

nlohmann::json ContentCalls::GetContentDownloadUrl(ApiCall& call) {
    const std::string key = call.in.RequiredString("Key");
    const std::string method = call.in.OptionalString("HttpMethod").value_or("GET");
    if (method != "GET" && method != "HEAD")
        throw ApiError::InvalidParam("HttpMethod", "Only GET and HEAD are served.");
    // The URL is built from the normalized key, the same form that is looked up. Resolve
    // normalizes again, which leaves an accepted key unchanged.
    const auto normalized = ContentPath::NormalizeKey(key);
    if (!normalized)
        throw ApiError::InvalidParam("Key", "The Key field is not a valid content path.");
    if (!ContentPath::Resolve(mContext.ContentRoot(), *normalized))
        throw ApiError::FromCode(ErrorCode::ContentNotFound, "No content under " + *normalized);
    return {{"URL", call.request.baseUrl + "/content/" + ContentPath::EscapeKey(*normalized)}};
}

} // namespace Server
