/*
 * The graphic's indexed mesh is flattened in LateUpdate into one vertex per index, and the first
 * six of them get a fixed second UV set; without a graphic the last stream stays.
 */
#include "ui/UIUV1Normalizer.h"

#include "engine/core/GameObject.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Graphic.h"

namespace Talvorin {

void UIUV1Normalizer::ModifyVertices(std::vector<UIStreamVertex>& vertices) {
    // Stream order alone picks the UV: the fourth vertex gets (1, 1) wherever it lies, so the
    // quad's indices must follow the table's corner order.
    for (std::size_t i = 0; i < vertices.size() && i < normalized.size(); ++i) {
        vertices[i].uv1 = {normalized[i].x, normalized[i].y, 0.0f, 0.0f};
    }
}

void UIUV1Normalizer::ModifyMesh(const Engine::UIMesh& mesh) {
    mStream.clear();
    for (int index : mesh.indices) {
        if (index < 0 || static_cast<std::size_t>(index) >= mesh.vertices.size()) {
            continue;
        }
        const Engine::UIVertex& v = mesh.vertices[static_cast<std::size_t>(index)];
        mStream.push_back({{v.x, v.y}, {v.u, v.v}, {}, {v.r, v.g, v.b, v.a}});
    }
    ModifyVertices(mStream);
}

void UIUV1Normalizer::LateUpdate() {
    if (auto* graphic = GetComponent<Engine::Graphic>()) {
        ModifyMesh(graphic->Mesh());
    }
}

} // namespace Talvorin
