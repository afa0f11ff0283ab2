#pragma once
// The two callbacks every backend call takes.

#include "sdk/playfab/PlayFabError.h"

#include <functional>

namespace PlayFab {

template <class TResult>
using ProcessApiCallback = std::function<void(const TResult& result)>;
using ErrorCallback = std::function<void(const PlayFabError& error)>;

} // namespace PlayFab
