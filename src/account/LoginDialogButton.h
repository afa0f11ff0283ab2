#pragma once

namespace Talvorin {

// The buttons of the login picker. Apple shows off Android; Toggle is never a press.
enum class LoginDialogButton { Facebook = 0, Google = 1, Apple = 2, Guest = 3, Cancel = 4, Toggle = 5 };

} // namespace Talvorin
