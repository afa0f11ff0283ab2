#pragma once
// A stage: the canvas portraits stand on, its named positions (rectangles of the canvas) and
// the characters shown. A character keeps one portrait object (an ImageGroup of its layers)
// for its whole life: a new expression of a shown character swaps the layers at once, a first
// appearance fades in. Fades, moves and dims are tweens; waits run on the stage's frames.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/tween/Ease.h"
#include "narrative/PortraitOptions.h"

namespace Engine {
class Canvas;
class Transform;
} // namespace Engine

namespace Tessel {

class Stage : public Engine::Cloneable<Stage> {
public:
    // The size of a position's rectangle (a portrait's frame) in canvas units.
    static constexpr Engine::Vector2 kPositionSize{760, 1140};
    static constexpr int kSortingOrder = 10;

    Engine::Canvas* portraitCanvas = nullptr;
    bool dimPortraits = false;
    Engine::Color dimColor{0.5f, 0.5f, 0.5f, 1};
    float fadeDuration = 0.5f;
    float moveDuration = 1.0f;
    Engine::Ease fadeEaseType = Engine::Ease::OutQuad;
    Engine::Vector2 shiftOffset;
    Engine::RectTransform* defaultPosition = nullptr;
    std::vector<Engine::RectTransform*> positions;
    std::vector<Character*> charactersOnStage;

    Stage() = default;
    // A copy takes the settings; positions and characters belong to the original's scene.
    Stage(const Stage& other);
    ~Stage() override;

    // The first enabled stage, else the first stage of the scene.
    static Stage* GetActiveStage();
    static const std::vector<Stage*>& ActiveStages();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

    // Adds a named position at (x, y) from the canvas centre; the first becomes the default.
    Engine::RectTransform& AddPosition(const std::string& name, Engine::Vector2 anchoredPosition);
    Engine::RectTransform* GetPosition(std::string_view name) const;
    Engine::Transform& PortraitParent() const;

    void RunPortraitCommand(PortraitOptions options, std::function<void()> onComplete);
    void Show(Character* character, std::string_view position);
    // The sprites come from Character::GetPortraits: only an empty name (the current sprites) works.
    void Show(Character* character, std::string_view portrait, std::string_view from, std::string_view to);
    void ShowPortrait(Character* character, std::string_view portrait);
    void Hide(Character* character);
    void Hide(Character* character, std::string_view position, bool showFast);
    void MoveToFront(Character* character);
    void SetDimmed(Character* character, bool dimmed);
    // Dims every shown character but `speaker` (none: all are undimmed).
    void DimNonSpeaking(Character* speaker);

    // The stage itself shown or hidden (its canvas group), at once or over `duration`.
    void SetShown(bool shown, float duration, std::function<void()> onComplete);
    float Alpha() const;

private:
    void CleanPortraitOptions(PortraitOptions& options) const;
    void CreatePortraitObject(Character& character);
    void SetupPortrait(PortraitOptions& options);
    void DoMoveTween(const PortraitOptions& options);
    void Show(PortraitOptions& options);
    void Hide(PortraitOptions& options);
    void MoveToFront(PortraitOptions& options);
    void FinishCommand(PortraitOptions& options);
    void WaitUntilFinished(float seconds, std::function<void()> callback);
    Engine::Canvas& Canvas();

    struct Wait {
        float remaining = 0;
        bool due = false;
        std::function<void()> callback;
    };
    std::vector<Wait> mWaits;
};

} // namespace Tessel
