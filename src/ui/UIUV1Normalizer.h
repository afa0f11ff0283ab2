#pragma once
// Gives a one-quad graphic's six triangle-stream vertices a second UV set running 0..1 over
// the quad, for shaders that need the quad's own coordinates whatever the sprite's atlas
// rect. The values are exact; the renderer draws with the first UV set only.

#include "engine/core/Color32.h"
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector4.h"

#include <array>
#include <vector>

namespace Engine {
struct UIMesh;
}

namespace Talvorin {

struct UIStreamVertex {
    Engine::Vector2 position;
    Engine::Vector2 uv0;
    Engine::Vector4 uv1;
    Engine::Color32 color;
};

class UIUV1Normalizer : public Engine::Cloneable<UIUV1Normalizer> {
public:
    static constexpr std::array<Engine::Vector2, 6> normalized{{{0, 0}, {0, 1}, {1, 1}, {1, 1}, {1, 0}, {0, 0}}};

    // The graphic's mesh as a triangle stream with the second UV set applied.
    void ModifyMesh(const Engine::UIMesh& mesh);
    // Vertices after the sixth keep their second UV set.
    static void ModifyVertices(std::vector<UIStreamVertex>& vertices);
    const std::vector<UIStreamVertex>& Stream() const { return mStream; }

    void LateUpdate() override;

private:
    std::vector<UIStreamVertex> mStream;
};

} // namespace Talvorin
