/*
 * Names the fields that VareshAnalyticsService::BuildQuery sends ahead of an event's own data;
 * changing a string it uses changes the query the collector receives.
 */
#pragma once

namespace Talvorin {

// The envelope keys of the collection endpoint.
struct VareshCommonKeys {
    static constexpr const char* EVENT_TYPE = "event_type";
    static constexpr const char* EVENT_TIMESTAMP = "event_timestamp";
    static constexpr const char* APP_PLATFORM = "app_platform";
    static constexpr const char* APP_VERSION = "app_version";
    static constexpr const char* DEVICE_MODEL = "dev_model";
    static constexpr const char* DEVICE_TYPE = "dev_type";
    static constexpr const char* DEVICE_OS = "dev_os";
    static constexpr const char* ANALYTICS_VERSION = "analytics_ver";
    static constexpr const char* EVENT_GUID = "event_guid";
    // Carries the ServerTimeSource clock, beside the device clock in EVENT_TIMESTAMP.
    static constexpr const char* SERVER_TIMESTAMP = "pfserver_timestamp";
    static constexpr const char* PLAYER_ID = "player_id";
};

} // namespace Talvorin
