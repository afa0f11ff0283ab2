#include "backend/PlayFabErrorEvent.h"

namespace Analytics::Events {

PlayFabErrorEvent::PlayFabErrorEvent(const PlayFab::PlayFabError& error, int count)
{
    mAttributes["error_details"] = FlattenDetails(error);
    mAttributes["error_message"] = error.ErrorMessage;
    mMetrics["error_code"] = static_cast<double>(static_cast<std::int32_t>(error.Error));
    mMetrics["http_code"] = static_cast<double>(error.HttpCode);
    mAttributes["http_status"] = error.HttpStatus;
    mMetrics["count"] = static_cast<double>(count);
}

std::string PlayFabErrorEvent::FlattenDetails(const PlayFab::PlayFabError& error)
{
    std::string text;
    for (const auto& [key, texts] : error.ErrorDetails)
        for (const auto& piece : texts)
            text += "|" + key + ": " + piece;
    return text;
}

} // namespace Analytics::Events
