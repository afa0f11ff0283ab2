#pragma once
// Pieces the reward animations of the check-in icons and the trinket grid share: the dissolve
// material of a revealed picture, the fireworks lifted out of their button while they play,
// and the coin particles that fly through the particle layer's attractor.

#include <functional>
#include <memory>

namespace Engine {
class GameObject;
class Image;
class Material;
class ParticleSystem;
class Texture2D;
class Transform;
} // namespace Engine

namespace Talvorin::RedeemEffects {

inline constexpr float kBurnSize = 0.011f;
inline constexpr const char* kSliceAmount = "_SliceAmount";

// Gives `image` its own material dissolved by `mask` with the burn edge `edge`, at
// `sliceAmount` (1: fully dissolved). The main texture is `picture`.
std::shared_ptr<Engine::Material> SetUpDissolve(Engine::Image& image, std::shared_ptr<Engine::Texture2D> picture,
                                                std::shared_ptr<Engine::Texture2D> mask,
                                                std::shared_ptr<Engine::Texture2D> edge, float sliceAmount);

// The fireworks system on `holder` (drawn in its canvas), emitted only on request.
Engine::ParticleSystem& AddFireworks(Engine::GameObject& holder);
// The loaded picture of a sprite path (none when the content lacks it).
std::shared_ptr<Engine::Texture2D> Picture(const char* path);

// Lifts `holder` out of its button to the top of its canvas (unit scale, in front), so the
// button's shake and fades leave the fireworks alone, and emits `count` of them.
void LaunchFireworks(Engine::Transform& holder, Engine::ParticleSystem* fireworks, int count);
// Puts `holder` back under `home` at its local origin, in front.
void ReturnFireworks(Engine::Transform& holder, Engine::Transform& home);

// Coins from `from` to `to` through the particle layer's attractor; each arrival sparks at
// `to` (over its screen rectangle when `sparkOverTarget`). No layer: nothing flies.
void FlyCoins(Engine::Transform& from, Engine::Transform& to, bool colourOverDistance, bool sparkOverTarget);

} // namespace Talvorin::RedeemEffects
