#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/scenefile/SceneFieldSpec.h"
#include "engine/scenefile/SceneName.h"

namespace Engine {

// A command or event-handler type a scene file may use, with the fields it accepts.
struct SceneTypeSpec {
    enum class Nesting { None, Opens, Continues, Closes };

    std::string_view type;
    std::vector<SceneFieldSpec> fields;
    Nesting nesting = Nesting::None;
    bool isChoice = false; // adds an option that needs a target block
    bool isPriced = false;

    // Set by Index: the fields by a hash of length and end letters, and how many are required.
    std::array<std::uint8_t, 64> slots{};
    std::uint32_t requiredCount = 0;

    // A schema's types are indexed once, before any lookup.
    void Index() {
        slots.fill(0);
        requiredCount = 0;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            std::size_t slot = Slot(fields[i].name);
            while (slots[slot])
                slot = (slot + 1) % slots.size();
            slots[slot] = std::uint8_t(i + 1);
            requiredCount += fields[i].required ? 1 : 0;
        }
    }

    // Looked up for every field of every command read: a slot or two instead of a walk of the list.
    const SceneFieldSpec* Field(std::string_view name) const {
        for (std::size_t slot = Slot(name); slots[slot]; slot = (slot + 1) % slots.size()) {
            const SceneFieldSpec& field = fields[slots[slot] - 1];
            if (SameName(field.name, name))
                return &field;
        }
        return nullptr;
    }

private:
    static std::size_t Slot(std::string_view name) {
        if (name.empty())
            return 0;
        const auto first = static_cast<unsigned char>(name.front());
        const auto last = static_cast<unsigned char>(name.back());
        return (name.size() * 7 + first * 3 + last) % 64;
    }
};

} // namespace Engine
