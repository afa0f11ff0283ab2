#pragma once
// A chapter's title card: its button clicks like every button, and showing it is where the
// tracking-consent question is asked.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Button;
}

namespace Talvorin {

class TitleCard : public Engine::Cloneable<TitleCard> {
public:
    // The consent check's location of a title card (the home page's is 0).
    static constexpr std::int32_t kConsentLocation = 1;

    Engine::Ref<Engine::Button> titleCardBtn;

    void Awake() override;
    void VisitReferences(Engine::ReferenceVisitor& visitor) override;
};

} // namespace Talvorin
