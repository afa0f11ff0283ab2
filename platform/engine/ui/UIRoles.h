#pragma once
// What a component is to the UI walks (graphic, group, mask, layout input), found
// once per component type: the walks visit thousands of components a frame and a
// type lookup costs far less than a chain of dynamic casts.

#include <cstdint>

namespace Engine {

class Component;

namespace UIRoles {

enum : std::uint16_t {
    Graphic = 1 << 0,
    CanvasGroup = 1 << 1,
    Mask = 1 << 2,
    RectMask2D = 1 << 3,
    LayoutGroup = 1 << 4,
    LayoutElement = 1 << 5,
    ContentSizeFitter = 1 << 6,
};

std::uint16_t Of(const Component& component);

} // namespace UIRoles

} // namespace Engine
