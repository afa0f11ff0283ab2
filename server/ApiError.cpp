/*
 * Turns a service error code into an HTTP status and the JSON envelope that clients read. FromCode
 * picks the status, and InvalidParam goes through it with details for one field. Envelope derives
 * the status text from httpCode when it is called, so a status changed after FromCode still gets
 * matching text.
 */
#include "server/ApiError.h"

namespace Server {
namespace {

int HttpCodeFor(int errorCode) {
    switch (errorCode) {
    case ErrorCode::NotAuthenticated:
    case ErrorCode::InvalidSessionTicket:
    case ErrorCode::EntityTokenMissing:
    case ErrorCode::EntityTokenInvalid:
    case ErrorCode::EntityTokenExpired: return 401;
    case ErrorCode::NotAuthorized: return 403;
    case ErrorCode::InvalidAPIEndpoint: return 404;
    case ErrorCode::BodyTooLarge: return 413;
    case ErrorCode::ServiceUnavailable: return 503;
    case ErrorCode::UnknownError: return 500;
    // Codes not listed above are the caller's mistake, such as AccountNotFound (1001); a new code
    // that needs another status must get its own case.
    default: return 400;
    }
}

} // namespace

ApiError ApiError::FromCode(int errorCode, std::string message, nlohmann::json details) {
    return ApiError{HttpCodeFor(errorCode), errorCode, std::move(message), std::move(details)};
}

// A field "Count" with text "too big" gives code 1000, status 400 and details {"Count":["too
// big"]}.
ApiError ApiError::InvalidParam(const std::string& field, const std::string& text) {
    nlohmann::json details;
    details[field] = nlohmann::json::array({text});
    return FromCode(ErrorCode::InvalidParams, "Invalid input parameters", std::move(details));
}

std::string ApiError::StatusText(int httpCode) {
    switch (httpCode) {
    case 200: return "OK";
    case 400: return "BadRequest";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "NotFound";
    case 405: return "MethodNotAllowed";
    case 408: return "RequestTimeout";
    case 413: return "RequestEntityTooLarge";
    case 429: return "TooManyRequests";
    case 500: return "InternalServerError";
    case 502: return "BadGateway";
    case 503: return "ServiceUnavailable";
    case 504: return "GatewayTimeout";
    default: return "Error";
    }
}

nlohmann::json ApiError::Envelope() const {
    nlohmann::json out{{"code", httpCode},
                       {"status", StatusText(httpCode)},
                       {"error", NameOf(errorCode)},
                       {"errorCode", errorCode},
                       {"errorMessage", message}};
    // FromCode's default details are null, and then the envelope has no errorDetails member at
    // all.
    if (details.is_object() && !details.empty())
        out["errorDetails"] = details;
    return out;
}

} // namespace Server
