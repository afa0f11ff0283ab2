#pragma once
// The event handlers of a built story scene, from the blocks' checked "handler" fields.

#include <memory>

#include "engine/scenefile/SceneDocument.h"
#include "narrative/EventHandler.h"

namespace Tessel {

class Flowchart;
struct SceneObjects;

class EventHandlerFactory {
public:
    // Makes the objects' clickable2D and draggable2D members, gives each block of the
    // flowchart its handler (blocks in the document's order; an object a handler names as
    // clickable or draggable becomes so), and adds the host that drives the handlers.
    static void Build(const Engine::SceneDocument& doc, const SceneObjects& objects, Flowchart& flowchart);
    // One handler; none for a type the schema does not know.
    static std::unique_ptr<EventHandler> Create(const Engine::SceneDocument::Handler& handler,
                                                const SceneObjects& objects, Flowchart& flowchart);
};

} // namespace Tessel
