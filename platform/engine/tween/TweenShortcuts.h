#pragma once
// Shortcuts: tweens of the usual component properties, each with the animated component
// as its target (Tweens::Kill(&image) stops them; destroying the object ends them).
// End values are absolute unless SetRelative is chained.

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class CanvasGroup;
class Graphic;
class Image;
class Material;
class RectTransform;
class Transform;

// Alpha and colour
Tween DOFade(CanvasGroup& group, float endAlpha, float duration);
Tween DOFade(Graphic& graphic, float endAlpha, float duration);
Tween DOColor(Graphic& graphic, Color endColor, float duration);
Tween DOFillAmount(Image& image, float endAmount, float duration);

// Transforms (world position, local position, local scale)
Tween DOMove(Transform& t, Vector3 endPosition, float duration);
Tween DOMoveX(Transform& t, float endX, float duration);
Tween DOMoveY(Transform& t, float endY, float duration);
Tween DOLocalMove(Transform& t, Vector3 endPosition, float duration);
Tween DOLocalMoveX(Transform& t, float endX, float duration);
Tween DOLocalMoveY(Transform& t, float endY, float duration);
Tween DOScale(Transform& t, Vector3 endScale, float duration);
Tween DOScale(Transform& t, float endScale, float duration);
// Euler degrees, world (DORotate) or local (DOLocalRotate).
Tween DORotate(Transform& t, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(Transform& t, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);

// Rect transforms
Tween DOAnchorPos(RectTransform& rt, Vector2 endPosition, float duration);
Tween DOAnchorPosX(RectTransform& rt, float endX, float duration);
Tween DOAnchorPosY(RectTransform& rt, float endY, float duration);
Tween DOSizeDelta(RectTransform& rt, Vector2 endSize, float duration);

// Punches swing `punch` away from the start and back, `vibrato` half-swings in all, the
// swings back past the start scaled by `elasticity` (0..1); they end where they began.
Tween DOPunchPosition(Transform& t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
Tween DOPunchScale(Transform& t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
Tween DOPunchRotation(Transform& t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
Tween DOPunchAnchorPos(RectTransform& rt, Vector2 punch, float duration, int vibrato = 10, float elasticity = 1.0f);

// Shakes jump around the start `vibrato` times, up to `strength` per axis, each jump
// turned up to `randomness` degrees from the opposite of the last; they end at the start.
Tween DOShakePosition(Transform& t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90.0f,
                      bool fadeOut = true);
Tween DOShakeScale(Transform& t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90.0f,
                   bool fadeOut = true);
Tween DOShakeRotation(Transform& t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90.0f,
                      bool fadeOut = true);
Tween DOShakeAnchorPos(RectTransform& rt, float duration, Vector2 strength, int vibrato = 10, float randomness = 90.0f,
                       bool fadeOut = true);

// Through waypoints from the current position at constant speed (world or local).
Tween DOPath(Transform& t, std::vector<Vector3> waypoints, float duration, PathType type = PathType::Linear);
Tween DOLocalPath(Transform& t, std::vector<Vector3> waypoints, float duration, PathType type = PathType::Linear);
// The same, telling `onWaypoint` (if any) each waypoint's index (0 first) as the path reaches
// it; a RectTransform moves its anchored position (z ignored).
Tween DOLocalPath(Transform& t, std::vector<Vector3> waypoints, float duration, std::function<void(int)> onWaypoint,
                  PathType type = PathType::Linear);

// One full sine swing per run: 0 at the start, +1 at a quarter, -1 at three quarters, 0 at the
// end, so a relative move bobs around its place and returns to it.
EaseFunction SineCycleEase();
// Bobs `t` up and down by `height` around its place once every `period` seconds, for ever (a
// RectTransform by its anchored position).
Tween DOLocalBob(Transform& t, float height, float period);

// Named material parameters; the target is the material, and the tween ends once the
// material is gone.
Tween DOFloat(const std::shared_ptr<Material>& material, std::string name, float endValue, float duration);
Tween DOColor(const std::shared_ptr<Material>& material, std::string name, Color endColor, float duration);

} // namespace Engine
