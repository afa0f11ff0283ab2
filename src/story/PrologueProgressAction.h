/*
 * Names the steps of prologue progress: none, next chapter or next book.
 */
#pragma once

#include <cstdint>

namespace Talvorin {

enum class PrologueProgressAction : std::int32_t { None = 0, NextChapter = 1, NextBook = 2 };

} // namespace Talvorin
