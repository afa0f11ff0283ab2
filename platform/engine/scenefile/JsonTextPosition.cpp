#include "engine/scenefile/JsonTextPosition.h"

#include <algorithm>

namespace Engine {

std::string JsonTextPosition(std::string_view text, std::size_t byte) {
    std::size_t offset = byte > 0 ? byte - 1 : 0;
    offset = std::min(offset, text.size());
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

} // namespace Engine
