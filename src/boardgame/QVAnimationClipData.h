#pragma once
// One frame clip of a token: its pictures, how it wraps at either end and how fast it runs.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Enum.h"

namespace Engine {
class Sprite;
}

namespace Talvorin {

class QVAnimationClipData {
public:
    enum class ClipType : std::int32_t { None = -1, Idle = 0, Walk = 1 };
    enum class WrapType : std::int32_t { None = -1, Once = 1, Loop = 2, PingPong = 3, ClampForever = 4 };
    RUNTIME_NESTED_ENUM(ClipType, None, Idle, Walk)
    RUNTIME_NESTED_ENUM(WrapType, None, Once, Loop, PingPong, ClampForever)

    ClipType type = ClipType::None;
    std::string clipName;
    std::vector<std::shared_ptr<Engine::Sprite>> frames;
    WrapType wrap = WrapType::Loop;
    float frameRate = 0.0f; // frames per second

    // Steps `frame` one frame in the direction `incrementing` says and wraps it at the ends;
    // `Once` clears `playing` at its end. The result always indexes a frame (0 for no frames).
    static int UpdateFrame(int& frame, WrapType wrap, bool& incrementing, int frameCount, bool& playing);
    static int ClampFrameNumber(int frame, int frameCount);
};

} // namespace Talvorin
