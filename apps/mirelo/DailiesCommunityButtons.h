#pragma once
// The dailies hub's community buttons as the live side makes them. The dailies and the live side
// each name their community entry ICommunityItem, so this header names neither: the live entry
// by its own type, the kind by its opaque enum.

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {
class GameObject;
}

namespace Talvorin {

enum class CommunityContentType : std::int32_t;
struct MutableCommunityItem;

class DailiesCommunityButtons {
public:
    using Item = std::shared_ptr<MutableCommunityItem>;

    // The current community data's stream items, then its game items.
    static std::vector<Item> CurrentItems();
    static CommunityContentType TypeOf(const MutableCommunityItem& item);
    // The button made from `prefab` as the last child of `container`, first in its waiting look,
    // then showing the item; none (and nothing left behind) when the item cannot be shown.
    static Engine::GameObject* Make(const Item& item, const Engine::GameObject& prefab, Engine::GameObject& container);
};

} // namespace Talvorin
