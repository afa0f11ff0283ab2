/*
 * Turns a scene document into game objects, in an order set by who looks up whom: dialogs before
 * characters, named objects before the story parts, and all blocks before any command. The
 * SceneObjects filled on the way is handed to the event handler and command factories. Objects
 * made through the local `make` stay inactive until the final loop, so their components are
 * configured before they wake. A command that cannot be built undoes the whole scene. Load reads
 * the text and passes the same buffer on to Build, which gives it to the flowchart's command
 * store.
 */
#include "narrative/StorySceneBuilder.h"

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/scenefile/SceneFileReader.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"
#include "narrative/Character.h"
#include "narrative/CommandFactory.h"
#include "narrative/EventHandlerFactory.h"
#include "narrative/Flowchart.h"
#include "narrative/MenuDialog.h"
#include "narrative/SayDialog.h"
#include "narrative/SceneObjectBuilder.h"
#include "narrative/Stage.h"
#include "narrative/StoryScenePartsBuilder.h"
#include "narrative/StoryServices.h"
#include "narrative/View.h"
#include "runtime/Enum.h"

namespace Tessel {

namespace {

// How far a view's picture lies from the view along z. Views are placed at z 0, so their pictures
// land at z 10.
constexpr float kBackgroundDepth = 10.0f;

// A type name that does not parse is treated as String, so the variable is still made instead of
// the scene being refused.
VariableValue ValueOf(const Engine::SceneDocument::Variable& variable) {
    return Variable::FromScene(Runtime::ParseEnum<VariableType>(variable.type).value_or(VariableType::String),
                               &variable.value);
}

} // namespace

bool StorySceneBuilder::Build(const Engine::SceneDocument& doc, SceneObjects& objects, std::string& error,
                              std::shared_ptr<const std::string> fileText) {
    // Kept beside the name map because two objects of one name share a single map entry, yet both
    // must still be woken or destroyed.
    std::vector<Engine::GameObject*> made;
    const auto make = [&](const std::string& name) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        object->SetActive(false); // woken once everything is in place
        made.push_back(object);
        objects.objects[name] = object;
        return object;
    };
    for (const auto& dialog : doc.sayDialogs) {
        auto* say = &make(dialog.name)->AddComponent<SayDialog>();
        say->writer.writingSpeed = dialog.writingSpeed;
        say->writer.punctuationPause = dialog.punctuationPause;
        say->fitTextWithImage = dialog.fitTextWithImage;
        say->closeOtherDialogs = dialog.closeOtherDialogs;
        objects.sayDialogs[dialog.name] = say;
    }
    for (const auto& dialog : doc.menuDialogs) {
        auto* menu = &make(dialog.name)->AddComponent<MenuDialog>();
        menu->buttonCount = dialog.buttons;
        menu->hasTimerSlider = dialog.timer;
        objects.menuDialogs[dialog.name] = menu;
    }
    for (const auto& data : doc.characters) {
        auto* character = &make(data.name)->AddComponent<Character>();
        character->nameText = data.nameText;
        character->nameColor = data.nameColor;
        // A facing name that does not parse becomes Front.
        character->portraitsFace = Runtime::ParseEnum<Character::FacingDirection>(data.portraitsFace)
                                       .value_or(Character::FacingDirection::Front);
        for (const auto& portrait : data.portraits)
            character->portraits.push_back({portrait.name, portrait.layers});
        character->soundEffect = data.soundEffect;
        // The dialogs were made above, so the lookup can succeed here. A name that matches none
        // leaves the character without a dialog of its own.
        if (SayDialog* dialog = SceneObjects::Find(objects.sayDialogs, data.sayDialog))
            character->setSayDialog = Engine::Ref<SayDialog>(dialog);
        objects.characters[data.name] = character;
        objects.charactersInFileOrder.push_back(character);
    }
    const auto& loadSprite = StoryServices::Get().loadSprite;
    for (const auto& data : doc.stages) {
        auto* stage = &make(data.name)->AddComponent<Stage>();
        stage->dimPortraits = data.dimPortraits;
        stage->fadeDuration = data.fadeDuration;
        stage->moveDuration = data.moveDuration;
        for (const auto& position : data.positions)
            stage->AddPosition(position.name, {position.x, position.y});
        objects.stages[data.name] = stage;
    }
    for (const auto& data : doc.views) {
        Engine::GameObject* object = make(data.name);
        object->transform().SetPosition({data.x, data.y, 0});
        auto* view = &object->AddComponent<View>();
        view->viewSize = data.viewSize;
        view->sprite = data.sprite;
        // Without an installed loader, as in a bare run, the view is still made but gets no
        // picture.
        if (!data.sprite.empty() && loadSprite) {
            // In front of the camera, which takes the view's own position, z included.
            Engine::GameObject* picture = Engine::GameObject::Create("Background", object);
            picture->transform().SetLocalPosition({0, 0, kBackgroundDepth});
            picture->AddComponent<Engine::SpriteRenderer>().sprite = loadSprite(data.sprite);
        }
        objects.views[data.name] = view;
    }
    // A main camera that already exists is kept, and a scene without views adds none.
    if (!doc.views.empty() && !Engine::Camera::main()) {
        auto& camera = make("Story Camera")->AddComponent<Engine::Camera>();
        camera.isMainCamera = true;
    }
    // This comes before the story parts, because a title card looks its button up in
    // `objects.buttons`.
    SceneObjectBuilder::Build(doc.objects, objects, made);
    StoryScenePartsBuilder::Build(doc, objects, make);

    auto* flowchart = &make(doc.flowchartName)->AddComponent<Flowchart>();
    objects.flowchart = flowchart;
    // The store takes hold of the text before the first command is created, because command texts
    // may be views into it. `fileText` is moved from here on.
    flowchart->GetCommandStore().Borrow(std::move(fileText));
    flowchart->SetLocalizationId(doc.localizationId);
    flowchart->SetAutoProgress(doc.autoProgress);
    for (const auto& variable : doc.variables) {
        // A scope name that does not parse becomes Private.
        const VariableScope scope = Runtime::ParseEnum<VariableScope>(variable.scope).value_or(VariableScope::Private);
        flowchart->AddVariable(variable.key, scope, ValueOf(variable));
    }
    // Blocks get their own pass, so the event handlers and every command are built against the
    // full set, including blocks that come later in the document.
    flowchart->ReserveBlocks(doc.blocks.size());
    for (const auto& data : doc.blocks) {
        Block& block = flowchart->AddBlock(data.itemId, data.blockName);
        block.SetDescription(data.description);
    }
    EventHandlerFactory::Build(doc, objects, *flowchart);
    for (std::size_t b = 0; b < doc.blocks.size(); ++b) {
        const auto& data = doc.blocks[b];
        // The blocks were added to a new flowchart in document order, so index `b` means the same
        // block on both sides.
        Block& block = *flowchart->Blocks()[b];
        block.ReserveCommands(data.commands.size());
        for (std::size_t c = 0; c < data.commands.size(); ++c) {
            std::string why;
            CommandPtr command = CommandFactory::Create(data.commands[c], objects, flowchart->GetCommandStore(), why);
            if (!command) {
                // For example, the second command of block "Intro" gives: block "Intro" (itemId
                // 3), command 1 (itemId 7, Quit): followed by the factory's reason. The command
                // number counts from 0.
                error = "block \"" + data.blockName + "\" (itemId " + std::to_string(data.itemId) + "), command " +
                        std::to_string(c) + " (itemId " + std::to_string(data.commands[c].itemId) + ", " +
                        std::string(data.commands[c].type) + "): " + why;
                for (Engine::GameObject* object : made)
                    Engine::Object::DestroyImmediate(object);
                // The maps would otherwise still point at the objects just destroyed.
                objects = SceneObjects{};
                return false;
            }
            block.AddCommand(std::move(command));
        }
        // Called after the block's last command is added, so it covers the complete list.
        block.SetExecutionInfo();
    }
    // Wakes objects in the order they were made, with the flowchart last. Only an object listed in
    // `doc.objects` as not active stays asleep; dialogs, characters and others absent from that
    // list are woken.
    for (Engine::GameObject* object : made) {
        const bool inactive = [&] {
            for (const auto& o : doc.objects) {
                if (o.name == object->name())
                    return !o.active;
            }
            return false;
        }();
        if (!inactive)
            object->SetActive(true);
    }
    return true;
}

// The document is read with borrowed text, so its views point into `*fileText`. Moving the shared
// pointer into Build leaves the string itself in place, and those views stay valid while the
// commands are made.
bool StorySceneBuilder::Load(std::shared_ptr<const std::string> fileText, std::string_view file,
                             const Engine::SceneCheckContext& context, SceneObjects& objects, std::string& error) {
    const Engine::SceneReadResult read =
        Engine::SceneFileReader::Read(*fileText, file, context, Engine::SceneFileReader::TextUse::Borrowed);
    if (!read) {
        error = read.error;
        return false;
    }
    return Build(*read.document, objects, error, std::move(fileText));
}

} // namespace Tessel
