/*
 * Collects input in one shared state that the Feed functions write and the getters read. Flags and
 * lists for a single frame last until EndFrame, which a late render hook runs; held keys, the
 * pointer position and the axes carry over. A second hook, in the input phase, eases the smoothed
 * axes towards the keys held at that moment. Nothing here locks, so feeding and reading belong on
 * one thread.
 */
#include "engine/ui/Input.h"

#include "engine/core/FrameHooks.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <utility>

namespace Engine {

namespace {

struct State {
    Vector2 position;
    bool held = false, down = false, up = false, back = false;
    std::vector<KeyCode> keysDown, keysUp, keysHeld, keysRepeated;
    float horizontal = 0, vertical = 0; // the smoothed axes
    std::string text;
    std::vector<PointerSample> samples;
    std::vector<std::pair<int, Input::BackKeyHandler>> backHandlers;
    int nextId = 1;
};

// Built on first use, so code running during static initialisation can already reach it.
State& S() {
    static State state;
    return state;
}

// Replaces the whole state, so back handlers are dropped too and ids start from 1 again.
ResetRegistration gReset{"Engine.Input", [] { S() = State{}; }};

int gHook = FrameHooks::Add(
    FramePhase::Render, [] { Input::EndFrame(); }, 1000);

constexpr float kAxisSensitivity = 3; // units a second

bool Held(KeyCode key) {
    const auto& held = S().keysHeld;
    return std::find(held.begin(), held.end(), key) != held.end();
}

// Opposite keys cancel to 0, and two keys for the same side still count as 1.
float RawAxis(KeyCode negative, KeyCode negativeLetter, KeyCode positive, KeyCode positiveLetter) {
    return (Held(positive) || Held(positiveLetter) ? 1.0f : 0.0f) -
           (Held(negative) || Held(negativeLetter) ? 1.0f : 0.0f);
}

// Takes a capital letter and relies on the KeyCode letters following A without gaps.
KeyCode Letter(char c) { return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'A')); }

float RawHorizontal() { return RawAxis(KeyCode::LeftArrow, Letter('A'), KeyCode::RightArrow, Letter('D')); }
float RawVertical() { return RawAxis(KeyCode::DownArrow, Letter('S'), KeyCode::UpArrow, Letter('W')); }

// Moves by at most step and stops at the target. With a step of 0.05, 0.5 heading for -1 drops to
// 0 and then to -0.05 in the same call. A target of 0 skips that drop, so a released axis glides
// back.
float Smooth(float value, float target, float step) {
    if (target != 0 && value != 0 && (target > 0) != (value > 0))
        value = 0;
    return value < target ? std::min(value + step, target) : std::max(value - step, target);
}

// After the display's events (order -100), before anything reads the axes in Update.
int gAxisHook = FrameHooks::Add(
    FramePhase::Input,
    [] {
        auto& s = S();
        const float step = kAxisSensitivity * Time::UnscaledDeltaTime();
        s.horizontal = Smooth(s.horizontal, RawHorizontal(), step);
        s.vertical = Smooth(s.vertical, RawVertical(), step);
    },
    0);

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

// Leaves the down flag alone: a press and release within one frame reports both, with held already
// false. Their order survives only in the samples.
void Input::FeedPointerUp(Vector2 position) {
    auto& s = S();
    s.position = position;
    s.held = false;
    s.up = true;
    s.samples.push_back({PointerSample::Phase::Up, position});
}

void Input::FeedKeyDown(KeyCode key) {
    auto& s = S();
    s.keysDown.push_back(key);
    // A key appears once in the held list, however many downs arrive without an up.
    if (!Held(key))
        s.keysHeld.push_back(key);
}

void Input::FeedKeyUp(KeyCode key) {
    auto& s = S();
    s.keysUp.push_back(key);
    s.keysHeld.erase(std::remove(s.keysHeld.begin(), s.keysHeld.end(), key), s.keysHeld.end());
}

void Input::FeedKeyRepeat(KeyCode key) { S().keysRepeated.push_back(key); }
void Input::FeedText(std::string_view utf8) { S().text.append(utf8); }

void Input::FeedBack() {
    S().back = true;
    // Copied: a handler may add or remove handlers.
    auto handlers = S().backHandlers;
    // Works through the copy, so a handler removed during this loop can still be called. Empty
    // handlers are skipped, as calling an empty std::function throws.
    for (auto it = handlers.rbegin(); it != handlers.rend(); ++it)
        if (it->second && it->second())
            break;
}

Vector2 Input::mousePosition() { return S().position; }
// Only button 0 exists here; other numbers read false.
bool Input::GetMouseButton(int button) { return button == 0 && S().held; }
bool Input::GetMouseButtonDown(int button) { return button == 0 && S().down; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && S().up; }

bool Input::GetKeyDown(KeyCode key) {
    const auto& keys = S().keysDown;
    // The back key also reads as Escape going down, though it enters neither keysDown nor the held
    // keys.
    if (key == KeyCode::Escape && S().back)
        return true;
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

bool Input::GetKeyUp(KeyCode key) {
    const auto& keys = S().keysUp;
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

bool Input::GetKey(KeyCode key) { return Held(key); }

bool Input::IsAxis(std::string_view axisName) { return axisName == "Horizontal" || axisName == "Vertical"; }

float Input::GetAxis(std::string_view axisName) {
    if (axisName == "Horizontal")
        return S().horizontal;
    return axisName == "Vertical" ? S().vertical : 0.0f;
}

float Input::GetAxisRaw(std::string_view axisName) {
    if (axisName == "Horizontal")
        return RawHorizontal();
    return axisName == "Vertical" ? RawVertical() : 0.0f;
}

bool Input::GetButtonDown(std::string_view name) { return name == "Cancel" && S().back; }
// A reference to the live buffer, which EndFrame empties; copy it to keep the text longer.
const std::string& Input::inputString() { return S().text; }
const std::vector<KeyCode>& Input::keysDown() { return S().keysDown; }
const std::vector<KeyCode>& Input::keysUp() { return S().keysUp; }
const std::vector<KeyCode>& Input::keysRepeated() { return S().keysRepeated; }

int Input::AddBackKeyHandler(BackKeyHandler handler) {
    int id = S().nextId++;
    S().backHandlers.emplace_back(id, std::move(handler));
    return id;
}

void Input::RemoveBackKeyHandler(int id) {
    auto& handlers = S().backHandlers;
    // An unknown id removes nothing.
    handlers.erase(std::remove_if(handlers.begin(), handlers.end(), [id](const auto& h) { return h.first == id; }),
                   handlers.end());
}

// Leaves an empty list behind, so a second call gets only samples fed since the first.
std::vector<PointerSample> Input::TakePointerSamples() { return std::exchange(S().samples, {}); }

// Samples are not cleared here; they wait until they are taken.
void Input::EndFrame() {
    auto& s = S();
    s.down = s.up = s.back = false;
    s.keysDown.clear();
    s.keysUp.clear();
    s.keysRepeated.clear();
    s.text.clear();
}

} // namespace Engine
