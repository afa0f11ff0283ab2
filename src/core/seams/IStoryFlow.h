#pragma once
// The application manager's story operations: the chapter dialog, chapter and prologue starts
// and the chapter end. The story layer provides them; by default a chapter end goes back to
// the main menu and nothing else happens.

#include <cstdint>
#include <functional>

#include "core/app/AppView.h"

namespace Talvorin {

class IStoryFlow {
public:
    virtual ~IStoryFlow() = default;
    virtual void ShowChapterDialog(std::int32_t book, std::int32_t chapter, std::function<void()> onCancel, bool isBook,
                                   AppView view) = 0;
    virtual void GotoRouteScene(std::int32_t book, std::int32_t chapter) = 0;
    virtual void GotoPrologueScene(std::int32_t book, std::int32_t chapter) = 0;
    virtual void EndChapter() = 0;
};

} // namespace Talvorin
