#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace Server {

// The service's error codes that this stand-in answers with (names and numbers are the service's own).
namespace ErrorCode {
constexpr int InvalidParams = 1000;
constexpr int AccountNotFound = 1001;
constexpr int InvalidTitleId = 1004;
constexpr int AccountAlreadyLinked = 1011;
constexpr int LinkedAccountAlreadyClaimed = 1012;
constexpr int InvalidFacebookToken = 1013;
constexpr int AccountNotLinked = 1014;
constexpr int CouponCodeNotFound = 1016;
constexpr int InvalidGoogleToken = 1026;
constexpr int UnknownError = 1039;
constexpr int ItemNotFound = 1047;
constexpr int BodyTooLarge = 1068;
constexpr int InvalidRequest = 1071;
constexpr int NotAuthenticated = 1074;
constexpr int NotAuthorized = 1089;
constexpr int InvalidSessionTicket = 1100;
constexpr int LinkedDeviceAlreadyClaimed = 1118;
constexpr int DeviceAlreadyLinked = 1119;
constexpr int ServiceUnavailable = 1123;
constexpr int InvalidAPIEndpoint = 1131;
constexpr int ContentNotFound = 1134;
constexpr int KeyLengthExceeded = 1145;
constexpr int LinkedIdentifierAlreadyClaimed = 1184;
constexpr int NoRemainingUses = 1062;
constexpr int StatisticCountLimitExceeded = 1203;
constexpr int CouponAlreadyRedeemed = 1226;
constexpr int InvalidSignature = 1273;
constexpr int EntityTokenMissing = 1334;
constexpr int EntityTokenInvalid = 1335;
constexpr int EntityTokenExpired = 1336;
constexpr int ApiNotEnabledForTitle = 1520;
} // namespace ErrorCode

// One failed call, as the service's error envelope reports it.
struct ApiError {
    int httpCode = 400;
    int errorCode = ErrorCode::UnknownError;
    std::string message;
    nlohmann::json details; // field name -> list of texts; null when none

    // The HTTP status and error name the service uses for a code.
    static ApiError FromCode(int errorCode, std::string message, nlohmann::json details = nullptr);
    static ApiError InvalidParam(const std::string& field, const std::string& text);
    static std::string NameOf(int errorCode);
    static std::string StatusText(int httpCode);

    nlohmann::json Envelope() const;
};

} // namespace Server
