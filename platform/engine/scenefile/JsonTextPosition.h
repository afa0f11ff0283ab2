#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

// "line L, column C" of a JSON parse fault; nlohmann reports the byte count read when the
// fault was seen, one past it.
std::string JsonTextPosition(std::string_view text, std::size_t byte);

} // namespace Engine
