#pragma once
// Events whose listeners are bound where the object is laid out, and which code can raise.
// The engine has no texture base or 3-D texture, so only the 2-D texture event exists.

#include <string>
#include <vector>

#include "engine/ui/UIEvent.h"

namespace Engine {
class Object;
class Sprite;
class Texture2D;
} // namespace Engine

namespace Jyr::Plugins {

using VoidEvent = Engine::UIEvent<>;
using BoolEvent = Engine::UIEvent<bool>;
using IntEvent = Engine::UIEvent<int>;
using FloatEvent = Engine::UIEvent<float>;
using StringEvent = Engine::UIEvent<const std::string&>;
template <class T>
using EnumerableEvent = Engine::UIEvent<const std::vector<T>&>;
using StringEnumerableEvent = EnumerableEvent<std::string>;
using ObjectEvent = Engine::UIEvent<Engine::Object*>;
using SpriteEvent = Engine::UIEvent<Engine::Sprite*>;
using Texture2DEvent = Engine::UIEvent<Engine::Texture2D*>;

} // namespace Jyr::Plugins
