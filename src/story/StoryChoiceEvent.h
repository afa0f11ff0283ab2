/*
 * Builds the event for one picked story choice: the base class adds the route position, then this
 * constructor adds what was picked and its cost.
 */
#pragma once

#include <cstdint>
#include <string>

#include "story/RouteAnalytics.h"

namespace Talvorin {

// "scene_choice": the player picked an option of a story choice command.
class StoryChoiceEvent : public RouteAnalytics {
public:
    StoryChoiceEvent(const IRouteInfo& routeInfo, const std::string& blockName, const std::string& choiceId,
                     std::int32_t commandIndex, const std::string& optionText, std::int32_t cost)
        : RouteAnalytics("scene_choice", routeInfo) {
        AddAttribute("block_name", blockName);
        AddAttribute("choice_id", choiceId);
        // Sent as text, so index 3 arrives as "3"; the cost below is a metric.
        AddAttribute("choice_cmd_index", std::to_string(commandIndex));
        AddAttribute("choice_text", optionText);
        AddMetric("cost", cost);
    }
};

} // namespace Talvorin
