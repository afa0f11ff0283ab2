#pragma once

namespace Talvorin {

// The children of the character view, in the order of its bar.
enum class StorySubView { Book = 0, Bio = 1, Memories = 2 };

} // namespace Talvorin
