/*
 * Turns the handler data of a scene document into live handlers on the flowchart's blocks. Objects
 * get their click and drag settings first, then each block's handler type is looked up in a table
 * of maker functions that read its fields. If one of the handlers needs driving, the host
 * component is added last, because it gathers the handlers from the blocks when it is enabled.
 */
#include "narrative/EventHandlerFactory.h"

#include <array>
#include <string_view>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "narrative/Clickable2D.h"
#include "narrative/CommandFields.h"
#include "narrative/Draggable2D.h"
#include "narrative/EventHandlerHost.h"
#include "narrative/Flowchart.h"
#include "narrative/handlers/ApplicationState.h"
#include "narrative/handlers/ButtonClicked.h"
#include "narrative/handlers/DragHandler.h"
#include "narrative/handlers/EndEdit.h"
#include "narrative/handlers/KeyPressed.h"
#include "narrative/handlers/Mouse.h"
#include "narrative/handlers/ObjectClicked.h"
#include "narrative/handlers/ToggleChanged.h"
#include "narrative/handlers/UpdateTick.h"

namespace Tessel {

namespace {

using Kind = EventHandler::Kind;
using Maker = std::unique_ptr<EventHandler> (*)(const CommandFields&);

// The kind is a template argument so that each instance is a plain function the table can point
// to; a lambda that captured the kind could not become a Maker. Ensure adds a Draggable2D with
// default settings if the named object has none, and gives null when no object is found.
template <Kind K>
std::unique_ptr<EventHandler> MakeDrag(const CommandFields& f) {
    return std::make_unique<DragHandler>(K, Draggable2D::Ensure(f.ObjectRef("draggableObject")),
                                         f.ObjectRef("targetObject"));
}

// The start and message kinds need no class of their own: the base handler carries both the frame
// count and the message. A missing frame count reads as 1.
std::unique_ptr<EventHandler> MakeStart(const CommandFields& f, Kind kind) {
    return std::make_unique<EventHandler>(kind, f.Int("waitForFrames", 1), f.Text("message"));
}

// The first name that matches wins. The size must equal the number of entries: too many do not
// compile, and too few would leave entries with an empty name and a null maker. The lambdas that
// build a derived class spell out their return type, as a function pointer must match Maker
// exactly.
constexpr std::array<std::pair<std::string_view, Maker>, 16> kMakers{{
    {"GameStarted", [](const CommandFields& f) { return MakeStart(f, Kind::GameStarted); }},
    {"FlowchartEnabled", [](const CommandFields& f) { return MakeStart(f, Kind::FlowchartEnabled); }},
    {"MessageReceived", [](const CommandFields& f) { return MakeStart(f, Kind::MessageReceived); }},
    {"KeyPressed",
     [](const CommandFields& f) -> std::unique_ptr<EventHandler> {
         // A key name that does not parse becomes KeyCode::None, so the handler is still made.
         return std::make_unique<KeyPressed>(f.Enum("keyPressType", KeyPressed::KeyPressType::KeyDown),
                                             Engine::ParseKeyCode(f.Word("keyCode")).value_or(Engine::KeyCode::None));
     }},
    {"ApplicationState",
     [](const CommandFields& f) -> std::unique_ptr<EventHandler> {
         auto h = std::make_unique<ApplicationState>();
         h->focusGained = f.Bool("focusGained", false);
         h->focusLost = f.Bool("focusLost", false);
         h->pause = f.Bool("pause", false);
         h->resume = f.Bool("resume", false);
         h->quit = f.Bool("quit", false);
         return h;
     }},
    {"UpdateTick",
     [](const CommandFields& f) -> std::unique_ptr<EventHandler> {
         auto h = std::make_unique<UpdateTick>();
         h->update = f.Bool("update", false);
         h->fixedUpdate = f.Bool("fixedUpdate", false);
         h->lateUpdate = f.Bool("lateUpdate", false);
         return h;
     }},
    {"ObjectClicked",
     [](const CommandFields& f) -> std::unique_ptr<EventHandler> {
         // As with the drags, naming an object here is enough to make it clickable.
         return std::make_unique<ObjectClicked>(Clickable2D::Ensure(f.ObjectRef("clickableObject")),
                                                f.Int("waitFrames", 1));
     }},
    {"DragStarted", MakeDrag<Kind::DragStarted>},
    {"DragCancelled", MakeDrag<Kind::DragCancelled>},
    {"DragEntered", MakeDrag<Kind::DragEntered>},
    {"DragExited", MakeDrag<Kind::DragExited>},
    {"DragCompleted", MakeDrag<Kind::DragCompleted>},
    {"Mouse",
     [](const CommandFields& f) -> std::unique_ptr<EventHandler> {
         auto h = std::make_unique<Mouse>(f.ObjectRef("targetObject"));
         h->down = f.Bool("down", false);
         h->drag = f.Bool("drag", false);
         h->enter = f.Bool("enter", false);
         h->exit = f.Bool("exit", false);
         h->over = f.Bool("over", false);
         h->up = f.Bool("up", false);
         h->click = f.Bool("click", false);
         return h;
     }},
    {"ButtonClicked",
     [](const CommandFields& f) -> std::unique_ptr<EventHandler> {
         return std::make_unique<ButtonClicked>(f.ObjectRef("targetButton"));
     }},
    {"ToggleChanged",
     [](const CommandFields& f) -> std::unique_ptr<EventHandler> {
         return std::make_unique<ToggleChanged>(f.ObjectRef("targetToggle"), f.VariableRef("toggleState"));
     }},
    {"EndEdit",
     [](const CommandFields& f) -> std::unique_ptr<EventHandler> {
         return std::make_unique<EndEdit>(f.ObjectRef("targetInputField"));
     }},
}};

} // namespace

// Gives null for an unknown type after logging it, so callers must check the result before using
// it.
std::unique_ptr<EventHandler> EventHandlerFactory::Create(const Engine::SceneDocument::Handler& handler,
                                                          const SceneObjects& objects, Flowchart& flowchart) {
    for (const auto& [type, make] : kMakers) {
        if (type == handler.type)
            return make(CommandFields(handler.fields, objects, flowchart.GetCommandStore()));
    }
    Engine::Debug::LogError("unknown handler type \"" + handler.type + "\"; the block has no handler");
    return nullptr;
}

void EventHandlerFactory::Build(const Engine::SceneDocument& doc, const SceneObjects& objects, Flowchart& flowchart) {
    for (const auto& data : doc.objects) {
        Engine::GameObject* object = SceneObjects::Find(objects.objects, data.name);
        // An object the document lists but the scene lacks is passed over, and the rest are still
        // set up.
        if (!object)
            continue;
        if (data.clickable2D) {
            Clickable2D& clickable = *Clickable2D::Ensure(object);
            clickable.clickEnabled = data.clickable2D->clickEnabled;
            clickable.hoverCursor = data.clickable2D->hoverCursor;
            clickable.useEventSystem = data.clickable2D->useEventSystem;
        }
        if (data.draggable2D) {
            // A handler that names this object later gets the same component from Ensure, with
            // these settings. The drag threshold is not among them and keeps its default.
            Draggable2D& draggable = *Draggable2D::Ensure(object);
            draggable.dragEnabled = data.draggable2D->dragEnabled;
            draggable.returnOnCancelled = data.draggable2D->returnOnCancelled;
            draggable.returnOnCompleted = data.draggable2D->returnOnCompleted;
            draggable.returnDuration = data.draggable2D->returnDuration;
            draggable.hoverCursor = data.draggable2D->hoverCursor;
            draggable.useEventSystem = data.draggable2D->useEventSystem;
        }
    }
    const auto& blocks = flowchart.Blocks();
    bool driven = false;
    // Blocks are paired by position, so the flowchart's blocks must have been added in the
    // document's order. The loop ends with the shorter of the two lists.
    for (std::size_t b = 0; b < doc.blocks.size() && b < blocks.size(); ++b) {
        if (const auto& handler = doc.blocks[b].handler) {
            blocks[b]->SetHandler(Create(*handler, objects, flowchart));
            // The handler is tested first, as Create may have given none. One driven handler is
            // enough to need the host.
            driven |= blocks[b]->Handler() && EventHandlerHost::Drives(*blocks[b]->Handler());
        }
    }
    // Most chapters start from the scene and messages only: no host, no work each frame.
    if (driven && !flowchart.gameObject().GetComponent<EventHandlerHost>())
        flowchart.gameObject().AddComponent<EventHandlerHost>();
}

} // namespace Tessel
