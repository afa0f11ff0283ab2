#pragma once
// Named sorting layers for world renderers, drawn in the order they were added;
// "Default" (id 0) is always there.

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class SortingLayer {
public:
    // Adds a layer after the existing ones (or returns the id of the one with that name).
    static int Add(std::string_view name);
    // 0 (Default) for an unknown name.
    static int NameToID(std::string_view name);
    static std::string IDToName(int id);
    // Draw rank of a layer: lower first; unknown ids rank as Default.
    static int GetLayerValueFromID(int id);
    static std::vector<std::string> LayerNames();
};

} // namespace Engine
