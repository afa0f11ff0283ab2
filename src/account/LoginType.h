#pragma once

namespace Talvorin {

// The identity a login uses. Guest: this device's own id; Shared: the id the maker's apps share.
enum class LoginType { None = 0, Google = 1, Facebook = 2, Apple = 3, Guest = 4, Shared = 5 };

} // namespace Talvorin
