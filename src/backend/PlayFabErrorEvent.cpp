/*
 * Turns a backend error into an analytics event, with its texts as attributes and its numbers as
 * metrics.
 */
#include "backend/PlayFabErrorEvent.h"

namespace Analytics::Events {

PlayFabErrorEvent::PlayFabErrorEvent(const PlayFab::PlayFabError& error, int count) : CustomAnalytic(kEventName) {
    AddAttribute("error_details", FlattenDetails(error));
    AddAttribute("error_message", error.ErrorMessage);
    AddMetric("error_code", static_cast<std::int32_t>(error.Error));
    AddMetric("http_code", static_cast<std::int32_t>(error.HttpCode));
    AddAttribute("http_status", error.HttpStatus);
    AddMetric("count", static_cast<std::int32_t>(count));
}

// A key "Name" with the texts "a" and "b" gives "|Name: a|Name: b". A key without texts adds
// nothing.
std::string PlayFabErrorEvent::FlattenDetails(const PlayFab::PlayFabError& error) {
    std::string text;
    for (const auto& [key, texts] : error.ErrorDetails)
        for (const auto& piece : texts)
            text += "|" + key + ": " + piece;
    return text;
}

} // namespace Analytics::Events
