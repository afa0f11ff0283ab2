/*
 * A story flow that ignores the chapter dialog and both scene starts. EndChapter is the one
 * operation with a body of its own.
 */
#pragma once

#include "core/seams/IStoryFlow.h"

namespace Talvorin {

class NullStoryFlow final : public IStoryFlow {
public:
    void ShowChapterDialog(std::int32_t, std::int32_t, std::function<void()>, bool, AppView) override {}
    void GotoRouteScene(std::int32_t, std::int32_t) override {}
    void GotoPrologueScene(std::int32_t, std::int32_t) override {}
    void EndChapter() override;
};

} // namespace Talvorin
