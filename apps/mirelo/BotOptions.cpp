/*
 * Checks the play-through bot's switches and launches the bot from them. The checking functions
 * return an empty string when all is well and otherwise the message to show. Start looks the route
 * up again without testing it, so a route that is set must have passed CheckRoute first.
 */
#include "BotOptions.h"

#include "debug/PlayThroughBot.h"
#include "engine/core/Random.h"
#include "engine/io/Files.h"
#include "runtime/Enum.h"
#include "runtime/TextInfo.h"

#include <nlohmann/json.hpp>

namespace Talvorin {

namespace {

// None is a real answer here, standing for the prologue, so failure is the empty optional. Names
// are lowered before comparing but the given value is not, so a value with capitals never matches.
std::optional<Characters> RouteOf(std::string_view value) {
    if (value == "prologue")
        return Characters::None;
    for (const auto& entry : Runtime::GetEnumInfo<Characters>().Entries()) {
        if (entry.value == Characters::None || entry.value == Characters::Max)
            continue;
        if (Runtime::TextInfo::ToLower(entry.name) == value)
            return entry.value;
    }
    return std::nullopt;
}

} // namespace

std::string BotOptions::CheckRoute(std::string_view value) {
    return RouteOf(value)
               ? std::string()
               : "--bot takes \"prologue\" or a character's lower-case name, not '" + std::string(value) + "'";
}

std::string BotOptions::ReadRoutes(const std::string& file, PlayThroughBotOptions& into) {
    auto text = Engine::Files::ReadAllText(file);
    if (!text.ok())
        return "--bot-routes: cannot read " + file;
    nlohmann::json json = nlohmann::json::parse(text.value(), nullptr, false);
    // Text that is not JSON parses to a discarded value, which is no array either, so this one
    // test covers both cases.
    if (!json.is_array())
        return "--bot-routes: " + file + " is not an array of arrays of non-negative integers";
    std::vector<std::vector<std::int32_t>> routes;
    for (const auto& route : json) {
        if (!route.is_array())
            return "--bot-routes: " + file + " is not an array of arrays of non-negative integers";
        std::vector<std::int32_t> picks;
        for (const auto& pick : route) {
            // The range is tested on 64 bits before narrowing, so 2147483648 is refused and does
            // not wrap to a negative pick. A number such as 1.0 is refused too, as it is not
            // stored as an integer.
            if (!pick.is_number_integer() || pick.get<std::int64_t>() < 0 || pick.get<std::int64_t>() > INT32_MAX)
                return "--bot-routes: " + file + " is not an array of arrays of non-negative integers";
            picks.push_back(pick.get<std::int32_t>());
        }
        routes.push_back(std::move(picks));
    }
    // Assigned only once the whole file has passed, so an error leaves the caller's routes as they
    // were.
    into.routes = std::move(routes);
    return {};
}

std::string BotOptions::CheckComplete() const {
    if (route.empty() && (!routesFile.empty() || chapters || seed || reload))
        return "--bot-routes, --bot-chapters, --bot-seed and --bot-reload need --bot";
    return {};
}

bool BotOptions::Start(std::string& error) const {
    // No route means that no bot was asked for, which counts as success.
    if (route.empty())
        return true;
    PlayThroughBotOptions options;
    options.route = *RouteOf(route);
    if (!routesFile.empty()) {
        if (error = ReadRoutes(routesFile, options); !error.empty())
            return false;
    }
    options.sceneLength = chapters;
    options.reloadAtCheckpoint = reload;
    // The generator is set before the launch. Without a seed it gets 1, so default runs also start
    // from the same random state.
    Engine::Random::InitState(seed.value_or(1));
    PlayThroughBot::Launch(options, route);
    return true;
}

} // namespace Talvorin
