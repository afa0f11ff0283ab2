/*
 * Turns a group name into its enum value by comparing it with each listed value's own name.
 */
#include "dailies/DailiesButtonTypes.h"

namespace Talvorin::DailiesButtonTypeNames {

std::optional<DailiesButtonTypes> FromName(std::string_view name) {
    // Written out by hand: a new enumerator must be added here too, or its name is never
    // recognised.
    for (auto type :
         {DailiesButtonTypes::None, DailiesButtonTypes::Tarot, DailiesButtonTypes::WheelOfFortune,
          DailiesButtonTypes::Amorvane, DailiesButtonTypes::CommunityGame, DailiesButtonTypes::CommunityStream}) {
        if (Runtime::EnumToString(type) == name) {
            return type;
        }
    }
    return std::nullopt;
}

} // namespace Talvorin::DailiesButtonTypeNames
