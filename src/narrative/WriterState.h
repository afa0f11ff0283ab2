#pragma once

namespace Tessel {

// What a writer tells its listeners as a line goes.
enum class WriterState { Invalid = 0, Start = 1, Pause = 2, Resume = 3, End = 4 };

} // namespace Tessel
