/*
 * Adds custom tags and story components to objects obtained from the caller's `make`, which
 * decides how they are registered, woken and cleaned up. Apart from the document, the only thing
 * it reads is the map of buttons, used to link title cards.
 */
#include "narrative/StoryScenePartsBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/world/ParticleSystem.h"
#include "engine/world/ParticleSystemRenderer.h"
#include "narrative/CustomTag.h"
#include "narrative/NoWhereView.h"
#include "narrative/StoryBackButtonEnabler.h"
#include "narrative/TitleCard.h"

namespace Tessel {

void StoryScenePartsBuilder::Build(const Engine::SceneDocument& doc, const SceneObjects& objects,
                                   const MakeObject& make) {
    for (const auto& data : doc.customTags) {
        auto& tag = make(data.name)->AddComponent<CustomTag>();
        tag.tagStartSymbol = data.tagStartSymbol;
        tag.tagEndSymbol = data.tagEndSymbol;
        tag.replaceTagStartWith = data.replaceTagStartWith;
        tag.replaceTagEndWith = data.replaceTagEndWith;
        // This switches the component, not its object: a disabled tag still sits on an object that
        // can be active.
        tag.SetEnabled(data.enabled);
    }
    for (const auto& data : doc.components) {
        Engine::GameObject* object = make(data.name);
        if (data.type == "TitleCard") {
            auto& card = object->AddComponent<Talvorin::TitleCard>();
            // A name that matches no button leaves the card's reference null.
            card.titleCardBtn = Engine::Ref<Engine::Button>(SceneObjects::Find(objects.buttons, data.titleCardBtn));
        } else if (data.type == "NoWhereView") {
            auto& particles = object->AddComponent<Engine::ParticleSystem>();
            particles.main.playOnAwake = false; // the view plays it once it has its size
            object->AddComponent<Engine::ParticleSystemRenderer>();
            auto& view = object->AddComponent<Talvorin::NoWhereView>();
            view.ps = Engine::Ref<Engine::ParticleSystem>(&particles);
        } else {
            // Any type other than the two named above ends up here, so a new component type needs
            // its own branch before this one.
            object->AddComponent<Talvorin::StoryBackButtonEnabler>();
        }
    }
}

} // namespace Tessel
