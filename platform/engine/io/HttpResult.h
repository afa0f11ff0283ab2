#pragma once
// How an HTTP request ended.

namespace Engine {

enum class HttpResult {
    InProgress,
    Success,
    ConnectionError,     // refused, unresolved, timed out, aborted
    ProtocolError,       // the server answered with a status of 400 or more
    DataProcessingError, // the answer arrived but could not be stored or checked
};

// "InProgress", "Success", ... as the outcome is named in logs.
const char* HttpResultName(HttpResult result);

} // namespace Engine
