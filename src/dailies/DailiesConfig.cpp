/*
 * Parses the hub's button order and keeps the configuration currently in force. Current fills an
 * empty slot with the default configuration, SetCurrent replaces it, and a registered reset
 * empties it again.
 */
#include "dailies/DailiesConfig.h"

#include "dailies/DefaultDailiesConfig.h"
#include "engine/core/ResetRegistry.h"
#include "foundation/JsonConvert.h"

namespace Talvorin {

namespace {

std::shared_ptr<const IDailiesMenuConfig>& Slot() {
    static std::shared_ptr<const IDailiesMenuConfig> current;
    static Engine::ResetRegistration reset{"Talvorin.DailiesConfig", [] { current.reset(); }};
    return current;
}

} // namespace

// One bad element rejects the whole list: ["Tarot","Amorvane"] gives two groups, but
// ["Tarot","tarot"] gives none. Duplicates are kept, and the main view drops the repeats.
std::optional<std::vector<DailiesButtonTypes>> DailiesConfig::ParseButtonOrder(std::string_view json) {
    // The false argument turns parse exceptions off, so malformed text comes back as a discarded
    // value.
    const JsonValue value = JsonValue::parse(json, nullptr, false);
    if (value.is_discarded()) {
        return std::nullopt;
    }
    if (value.is_null()) {
        return DefaultDailiesConfig().ButtonOrder();
    }
    if (!value.is_array()) {
        return std::nullopt;
    }
    std::vector<DailiesButtonTypes> order;
    for (const auto& element : value) {
        if (!element.is_string()) {
            return std::nullopt;
        }
        const auto type = DailiesButtonTypeNames::FromName(element.get<std::string>());
        if (!type) {
            return std::nullopt;
        }
        order.push_back(*type);
    }
    if (order.empty()) {
        return DefaultDailiesConfig().ButtonOrder();
    }
    return order;
}

std::shared_ptr<const IDailiesMenuConfig> DailiesConfig::Current() {
    auto& slot = Slot();
    if (!slot) {
        slot = std::make_shared<DefaultDailiesConfig>();
    }
    return slot;
}

// Passing null empties the slot, so the next Current call builds the default again.
void DailiesConfig::SetCurrent(std::shared_ptr<const IDailiesMenuConfig> config) { Slot() = std::move(config); }

} // namespace Talvorin
