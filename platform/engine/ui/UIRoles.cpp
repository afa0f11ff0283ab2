/*
 * Tells which UI roles a component has, as a bit mask worked out once for each concrete type. Of
 * looks in a fixed table first and falls back to a map when the nearby slots are taken.
 */
#include "engine/ui/UIRoles.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"

#include <cstdint>
#include <typeinfo>
#include <unordered_map>

namespace Engine::UIRoles {

namespace {

// Open addressing over the type's address: a few dozen UI types, looked up
// thousands of times a frame. Types never change at run time: no reset needed.
struct Slot {
    const std::type_info* type = nullptr;
    std::uint16_t roles = 0;
};
constexpr std::size_t kSlots = 512;
Slot gSlots[kSlots];
std::unordered_map<const std::type_info*, std::uint16_t> gOverflow;

// The tests are independent, so one type can collect several bits, and derived classes count too.
// The Engine:: names are the classes; the bare names are the role bits.
std::uint16_t Classify(const Component& component) {
    std::uint16_t roles = 0;
    if (dynamic_cast<const Engine::Graphic*>(&component))
        roles |= Graphic;
    if (dynamic_cast<const Engine::CanvasGroup*>(&component))
        roles |= CanvasGroup;
    if (dynamic_cast<const Engine::Mask*>(&component))
        roles |= Mask;
    if (dynamic_cast<const Engine::RectMask2D*>(&component))
        roles |= RectMask2D;
    if (dynamic_cast<const Engine::LayoutGroup*>(&component))
        roles |= LayoutGroup;
    if (dynamic_cast<const Engine::LayoutElement*>(&component))
        roles |= LayoutElement;
    if (dynamic_cast<const Engine::ContentSizeFitter*>(&component))
        roles |= ContentSizeFitter;
    return roles;
}

} // namespace

std::uint16_t Of(const Component& component) {
    const std::type_info* type = &typeid(component);
    // Address 0x2010 shifted by 4 is 513, so probing starts at slot 1; from slot 510 it wraps
    // round to 0.
    std::size_t index = (reinterpret_cast<std::uintptr_t>(type) >> 4) % kSlots;
    for (std::size_t probe = 0; probe < 8; ++probe) {
        Slot& slot = gSlots[(index + probe) % kSlots];
        if (slot.type == type)
            return slot.roles;
        // Slots are never freed, so an empty one proves the type is not stored further on. The
        // null type marks it, since zero roles is a valid cached answer.
        if (!slot.type) {
            slot.roles = Classify(component);
            slot.type = type;
            return slot.roles;
        }
    }
    auto it = gOverflow.find(type);
    if (it != gOverflow.end())
        return it->second;
    return gOverflow.emplace(type, Classify(component)).first->second;
}

} // namespace Engine::UIRoles
