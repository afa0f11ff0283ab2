/*
 * Holds the layers in one shared list where the id identifies a layer and the position in the list
 * gives its draw rank.
 */
#include "engine/world/SortingLayer.h"

#include "engine/core/ResetRegistry.h"

namespace Engine {

namespace {

struct Layer {
    std::string name;
    int id;
};

struct State {
    std::vector<Layer> layers{{"Default", 0}};
    int nextId = 1;
};

State& S() {
    static State state;
    return state;
}

// Assigning a fresh State brings back the Default layer and restarts the ids at 1, so ids handed
// out before a reset must not be kept.
ResetRegistration gReset{"Engine.SortingLayer", [] { S() = State{}; }};

} // namespace

int SortingLayer::Add(std::string_view name) {
    auto& s = S();
    for (const auto& l : s.layers)
        if (l.name == name)
            return l.id;
    s.layers.push_back({std::string(name), s.nextId});
    return s.nextId++;
}

int SortingLayer::NameToID(std::string_view name) {
    for (const auto& l : S().layers)
        if (l.name == name)
            return l.id;
    return 0;
}

std::string SortingLayer::IDToName(int id) {
    // An unknown id gives an empty name here, whereas the rank lookup falls back to Default.
    for (const auto& l : S().layers)
        if (l.id == id)
            return l.name;
    return {};
}

int SortingLayer::GetLayerValueFromID(int id) {
    const auto& layers = S().layers;
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (layers[i].id == id)
            return static_cast<int>(i);
    // This recursion ends after one call because Default, id 0, is in every State and is not
    // removed.
    return GetLayerValueFromID(0);
}

std::vector<std::string> SortingLayer::LayerNames() {
    std::vector<std::string> out;
    for (const auto& l : S().layers)
        out.push_back(l.name);
    return out;
}

} // namespace Engine
