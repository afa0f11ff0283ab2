#pragma once
// A headless app with one overlay canvas at the reference resolution and helpers
// that build UI objects the way template builders do.

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/harness/HeadlessApp.h"

#include <gtest/gtest.h>

namespace EngineUiTest {

inline Engine::RectTransform& Rect(Engine::GameObject& o) { return o.AddComponent<Engine::RectTransform>(); }

class CanvasFixture : public ::testing::Test {
protected:
    CanvasFixture() {
        canvasObject = Engine::GameObject::Create("Canvas");
        Rect(*canvasObject);
        canvas = &canvasObject->AddComponent<Engine::Canvas>();
        canvasObject->AddComponent<Engine::CanvasScaler>();
        eventSystemObject = Engine::GameObject::Create("EventSystem");
        eventSystem = &eventSystemObject->AddComponent<Engine::EventSystem>();
    }

    // A child with a centred rect of the given size at an anchored position.
    Engine::GameObject* Node(const std::string& name, Engine::GameObject* parent, Engine::Vector2 size = {100, 100},
                             Engine::Vector2 position = {}) {
        auto* o = Engine::GameObject::Create(name, parent ? parent : canvasObject);
        auto& rt = Rect(*o);
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(position);
        return o;
    }

    Engine::Image& ImageNode(const std::string& name, Engine::GameObject* parent, Engine::Vector2 size,
                             Engine::Vector2 position, Engine::Color color = Engine::Color::White()) {
        auto& image = Node(name, parent, size, position)->AddComponent<Engine::Image>();
        image.SetColor(color);
        return image;
    }

    Testing::HeadlessApp app;
    Engine::GameObject* canvasObject = nullptr;
    Engine::Canvas* canvas = nullptr;
    Engine::GameObject* eventSystemObject = nullptr;
    Engine::EventSystem* eventSystem = nullptr;
};

} // namespace EngineUiTest
