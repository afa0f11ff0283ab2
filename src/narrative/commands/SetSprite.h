#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "narrative/Command.h"

namespace Engine {
class Image;
}

namespace Tessel {

// Puts one picture (a content path) into scene pictures or images; continues. A path that
// does not load is logged and leaves their pictures as they were.
class SetSprite : public Command {
public:
    std::vector<Engine::Ref<Engine::Image>> images;
    std::string sprite;

    void OnEnter() override;
};

} // namespace Tessel
