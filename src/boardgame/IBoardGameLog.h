#pragma once
// Where the engine's warnings and errors go. The default writes to the game's log; a benchmark
// or a simulation may pass a quieter one.

#include <string_view>

namespace Talvorin {

class IBoardGameLog {
public:
    virtual ~IBoardGameLog() = default;
    virtual void Warning(std::string_view message) = 0;
    virtual void Error(std::string_view message) = 0;

    static IBoardGameLog& Default();
};

} // namespace Talvorin
