#pragma once
// What a free-form debug row is told: built, menu opened, menu closed, periodic refresh.

namespace Talvorin {

enum class DebugItemState { Init = 0, Open = 1, Close = 2, Update = 3 };

} // namespace Talvorin
