#pragma once
// The debug panel's states, in the order LOCK steps through them (Closed goes back to Full).

namespace Kestro {

enum class PanelState { Closed = 0, Full = 1, Partial = 2, Console = 3 };

} // namespace Kestro
