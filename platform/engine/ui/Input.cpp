#include "engine/ui/Input.h"

#include "engine/core/FrameHooks.h"
#include "engine/core/ResetRegistry.h"

#include <algorithm>
#include <utility>

namespace Engine {

namespace {

struct State {
    Vector2 position;
    bool held = false, down = false, up = false, back = false;
    std::vector<KeyCode> keysDown, keysUp, keysRepeated;
    std::string text;
    std::vector<PointerSample> samples;
    std::vector<std::pair<int, Input::BackKeyHandler>> backHandlers;
    int nextId = 1;
};

State& S() {
    static State state;
    return state;
}

ResetRegistration gReset{"Engine.Input", [] { S() = State{}; }};

int gHook = FrameHooks::Add(
    FramePhase::Render, [] { Input::EndFrame(); }, 1000);

} // namespace

void Input::FeedPointerDown(Vector2 position) {
    auto& s = S();
    s.position = position;
    s.held = true;
    s.down = true;
    s.samples.push_back({PointerSample::Phase::Down, position});
}

void Input::FeedPointerMove(Vector2 position) {
    auto& s = S();
    s.position = position;
    s.samples.push_back({PointerSample::Phase::Move, position});
}

void Input::FeedPointerUp(Vector2 position) {
    auto& s = S();
    s.position = position;
    s.held = false;
    s.up = true;
    s.samples.push_back({PointerSample::Phase::Up, position});
}

void Input::FeedKeyDown(KeyCode key) { S().keysDown.push_back(key); }
void Input::FeedKeyUp(KeyCode key) { S().keysUp.push_back(key); }
void Input::FeedKeyRepeat(KeyCode key) { S().keysRepeated.push_back(key); }
void Input::FeedText(std::string_view utf8) { S().text.append(utf8); }

void Input::FeedBack() {
    S().back = true;
    // Copied: a handler may add or remove handlers.
    auto handlers = S().backHandlers;
    for (auto it = handlers.rbegin(); it != handlers.rend(); ++it)
        if (it->second && it->second())
            break;
}

Vector2 Input::mousePosition() { return S().position; }
bool Input::GetMouseButton(int button) { return button == 0 && S().held; }
bool Input::GetMouseButtonDown(int button) { return button == 0 && S().down; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && S().up; }

bool Input::GetKeyDown(KeyCode key) {
    const auto& keys = S().keysDown;
    if (key == KeyCode::Escape && S().back)
        return true;
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

bool Input::GetButtonDown(std::string_view name) { return name == "Cancel" && S().back; }
const std::string& Input::inputString() { return S().text; }
const std::vector<KeyCode>& Input::keysDown() { return S().keysDown; }
const std::vector<KeyCode>& Input::keysUp() { return S().keysUp; }
const std::vector<KeyCode>& Input::keysRepeated() { return S().keysRepeated; }

bool Input::GetKeyUp(KeyCode key) {
    const auto& keys = S().keysUp;
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

int Input::AddBackKeyHandler(BackKeyHandler handler) {
    int id = S().nextId++;
    S().backHandlers.emplace_back(id, std::move(handler));
    return id;
}

void Input::RemoveBackKeyHandler(int id) {
    auto& handlers = S().backHandlers;
    handlers.erase(std::remove_if(handlers.begin(), handlers.end(), [id](const auto& h) { return h.first == id; }),
                   handlers.end());
}

std::vector<PointerSample> Input::TakePointerSamples() { return std::exchange(S().samples, {}); }

void Input::EndFrame() {
    auto& s = S();
    s.down = s.up = s.back = false;
    s.keysDown.clear();
    s.keysUp.clear();
    s.keysRepeated.clear();
    s.text.clear();
}

} // namespace Engine
