#pragma once
// Typed field reads over a checked scene command, for the command makers. The scene reader has
// checked names, types and references already; a field left out reads as the maker's fallback.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scenefile/SceneDocument.h"
#include "engine/scenefile/SceneName.h"
#include "engine/ui/RichText.h"
#include "engine/world/Camera.h"
#include "narrative/Command.h"
#include "narrative/CommandStore.h"
#include "narrative/Flowchart.h"
#include "narrative/SceneObjects.h"
#include "narrative/Stage.h"
#include "narrative/VariableData.h"
#include "narrative/VariableOperand.h"
#include "runtime/Enum.h"

namespace Tessel {

struct CommandFields {
    CommandFields(const Engine::SceneFields& commandFields, const SceneObjects& sceneObjects,
                  CommandStore& commandStore)
        : fields(commandFields), objects(sceneObjects), store(commandStore) {
        for (const auto& field : fields.All())
            present |= Mark(field.Name());
    }

    const Engine::SceneFields& fields;
    const SceneObjects& objects;
    CommandStore& store;
    // A mark per field name the command holds: most names a maker asks for are absent, and
    // this tells so without a look at each field.
    std::uint64_t present = 0;

    [[gnu::always_inline]] static constexpr std::uint64_t Mark(std::string_view name) {
        return name.empty() ? 1
                            : std::uint64_t(1) << ((name.size() * 7 + static_cast<unsigned char>(name.back())) % 64);
    }

    template <class C>
    std::unique_ptr<C, CommandDelete> New() const {
        return store.Make<C>();
    }
    // A text the command only reads: kept in the store beside it, no allocation of its own.
    [[gnu::always_inline]] std::string_view KeptText(std::string_view name) const {
        const Engine::SceneValue* value = Find(name);
        return value ? store.Keep(value->AsText()) : std::string_view();
    }

    // These are inlined, so that a maker's literal name folds into its mark.
    [[gnu::always_inline]] const Engine::SceneValue* Find(std::string_view name) const {
        return (present & Mark(name)) ? fields.Find(name) : nullptr;
    }
    std::string Text(std::string_view name, std::string fallback = {}) const {
        const Engine::SceneValue* value = Find(name);
        return value ? value->AsString() : fallback;
    }
    std::string_view TextView(std::string_view name) const { return fields[name].AsText(); }
    // For names only compared, not kept: no copy.
    [[gnu::always_inline]] std::string_view Word(std::string_view name, std::string_view fallback = {}) const {
        const Engine::SceneValue* value = Find(name);
        return value ? value->AsText() : fallback;
    }
    [[gnu::always_inline]] bool Bool(std::string_view name, bool fallback) const {
        const Engine::SceneValue* value = Find(name);
        return value ? value->AsBool() : fallback;
    }
    [[gnu::always_inline]] std::int32_t Int(std::string_view name, std::int32_t fallback) const {
        const Engine::SceneValue* value = Find(name);
        return value ? std::int32_t(value->AsInt()) : fallback;
    }
    [[gnu::always_inline]] float Float(std::string_view name, float fallback) const {
        const Engine::SceneValue* value = Find(name);
        return value ? float(value->AsNumber()) : fallback;
    }
    template <class E>
    E Enum(std::string_view name, E fallback) const {
        const Engine::SceneValue* value = Find(name);
        if (!value)
            return fallback;
        return Runtime::ParseEnum<E>(value->AsText()).value_or(fallback);
    }
    Block* BlockRef(std::string_view name) const {
        const Engine::SceneValue* value = Find(name);
        if (!value)
            return nullptr;
        // The reader marked the block's place in the file, which the built flowchart keeps.
        const auto& blocks = objects.flowchart->Blocks();
        if (const std::int32_t place = value->Place(); place >= 0 && std::size_t(place) < blocks.size())
            return blocks[std::size_t(place)].get();
        return objects.flowchart->FindBlock(value->AsText());
    }
    Variable* VariableRef(std::string_view name) const {
        const Engine::SceneValue* value = Find(name);
        return value ? objects.flowchart->GetVariable(value->AsText()) : nullptr;
    }
    template <class T>
    T* Named(const std::map<std::string, T*, std::less<>>& named, std::string_view name) const {
        const Engine::SceneValue* value = Find(name);
        if (!value)
            return nullptr;
        // A scene's few characters and dialogs: a look at each beats the tree's comparisons.
        if (named.size() <= 16) {
            for (const auto& [key, object] : named) {
                if (Engine::SameName(key, value->AsText()))
                    return object;
            }
            return nullptr;
        }
        return SceneObjects::Find(named, value->AsText());
    }
    Stage* StageRef(std::string_view name) const { return Named(objects.stages, name); }
    Engine::GameObject* ObjectRef(std::string_view name) const { return Named(objects.objects, name); }
    std::vector<Engine::Ref<Engine::GameObject>> ObjectList(std::string_view name) const {
        std::vector<Engine::Ref<Engine::GameObject>> list;
        for (const Engine::SceneValue& entry : fields[name].Items())
            list.push_back(SceneObjects::Find(objects.objects, entry.AsText()));
        return list;
    }
    std::vector<std::string> TextList(std::string_view name) const {
        std::vector<std::string> list;
        for (const Engine::SceneValue& entry : fields[name].Items())
            list.push_back(entry.AsString());
        return list;
    }
    Engine::Vector2 Vector(std::string_view name) const {
        const auto items = fields[name].Items();
        return items.size() < 2 ? Engine::Vector2{}
                                : Engine::Vector2{float(items[0].AsNumber()), float(items[1].AsNumber())};
    }
    Engine::Color ColorOf(std::string_view name, Engine::Color fallback) const {
        const Engine::SceneValue* value = Find(name);
        if (!value)
            return fallback;
        const auto c = Engine::ParseRichTextColor(value->AsText());
        return c ? Engine::Color{c->r, c->g, c->b, c->a} : fallback;
    }
    Character* CharacterRef(std::string_view name) const {
        // One per line: the reader's mark saves the look at the line's text.
        const Engine::SceneValue* value = Find(name);
        const std::int32_t place = value ? value->Place() : -1;
        if (place >= 0 && std::size_t(place) < objects.charactersInFileOrder.size())
            return objects.charactersInFileOrder[std::size_t(place)];
        return Named(objects.characters, name);
    }
    // A Camera object of the scene; none: the main camera.
    Engine::Ref<Engine::Camera> CameraRef(std::string_view name) const {
        Engine::GameObject* object = ObjectRef(name);
        return Engine::Ref<Engine::Camera>(object ? object->GetComponent<Engine::Camera>() : nullptr);
    }
    SayDialog* SayDialogRef(std::string_view name) const { return Named(objects.sayDialogs, name); }
    View* ViewRef(std::string_view name) const { return Named(objects.views, name); }
    MenuDialog* MenuDialogRef(std::string_view name) const { return Named(objects.menuDialogs, name); }
    // A literal of the type of the command's variable.
    VariableValue Value(const Variable* variable) const {
        return Variable::FromScene(variable ? variable->Type() : VariableType::Boolean, Find("value"));
    }

    // Literal-or-variable fields: a number or list is the literal, a text the variable's key.
    template <class T>
    VariableData<T> Data(std::string_view name, T fallback) const {
        const Engine::SceneValue* value = Find(name);
        if (!value)
            return {fallback, nullptr};
        if (value->IsText())
            return {fallback, objects.flowchart->GetVariable(value->AsText())};
        const VariableValue literal = Variable::FromScene(TypeOf<T>(), value);
        return {std::get<T>(literal), nullptr};
    }
    // A curve's [time, value] keys, in time order.
    std::vector<Engine::Vector2> CurveKeys(std::string_view name) const {
        std::vector<Engine::Vector2> keys;
        for (const Engine::SceneValue& key : fields[name].Items()) {
            const auto pair = key.Items();
            if (pair.size() == 2)
                keys.push_back({float(pair[0].AsNumber()), float(pair[1].AsNumber())});
        }
        std::stable_sort(keys.begin(), keys.end(), [](auto a, auto b) { return a.x < b.x; });
        return keys;
    }
    // The operand of SetVariable and the conditions: `value`, or `valueVariable` when named.
    VariableOperand Operand(const Variable* variable) const { return {Value(variable), VariableRef("valueVariable")}; }
};

// Makes one command type from its checked fields.
using CommandMaker = std::function<CommandPtr(const CommandFields&)>;

struct CommandMakerEntry {
    std::string_view type;
    CommandMaker maker;
};

// The makers of each family of commands, each in its own file; CommandFactory asks them all.
std::span<const CommandMakerEntry> ValueCommandMakers();       // text, math, vectors
std::span<const CommandMakerEntry> StateCommandMakers();       // saved keys, app, input, priority
std::span<const CommandMakerEntry> ObjectCommandMakers();      // sprites, objects, controls, audio
std::span<const CommandMakerEntry> InteractionCommandMakers(); // clickable and draggable objects
std::span<const CommandMakerEntry> CameraCommandMakers();      // camera paths and swipes
std::span<const CommandMakerEntry> TextCommandMakers();        // text objects and language

} // namespace Tessel
