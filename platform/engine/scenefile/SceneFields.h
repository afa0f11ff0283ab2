#pragma once
// The fields of one command or event handler, as read and checked from its scene file: names
// the schema knows with their values, in file order. The fields themselves live in the
// scene's store (SceneStore); this is a view of them.

#include <cstdint>
#include <span>
#include <string_view>

#include "engine/scenefile/SceneFieldSpec.h"
#include "engine/scenefile/SceneName.h"
#include "engine/scenefile/SceneValue.h"

namespace Engine {

class SceneFields {
public:
    // 24 bytes: a scene holds tens of thousands of them.
    struct Field {
        const SceneFieldSpec* spec = nullptr; // the schema's entry; its name is the field's
        SceneValue value;

        std::string_view Name() const { return spec->name; }
    };

    SceneFields() = default;
    explicit SceneFields(std::span<const Field> fields)
        : mFields(fields.data()), mCount(std::uint32_t(fields.size())) {}

    const SceneValue* Find(std::string_view name) const {
        for (std::uint32_t i = 0; i < mCount; ++i) {
            if (SameName(mFields[i].spec->name, name))
                return &mFields[i].value;
        }
        return nullptr;
    }
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }
    // The value, or a null one when the field is absent.
    const SceneValue& operator[](std::string_view name) const {
        static const SceneValue none;
        const SceneValue* value = Find(name);
        return value ? *value : none;
    }

    std::span<const Field> All() const { return {mFields, mCount}; }
    std::size_t Size() const { return mCount; }

private:
    const Field* mFields = nullptr;
    std::uint32_t mCount = 0;
};

} // namespace Engine
