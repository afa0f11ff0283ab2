#include "liveops/news/PlayfabNewsProvider.h"

#include <memory>

#include "backend/PlayFabHelpers.h"
#include "backend/PlayFabTasks.h"

namespace Talvorin {

Engine::Task<std::vector<MireloNewsItem>> PlayfabNewsProvider::Get() {
    auto items = std::make_shared<std::vector<MireloNewsItem>>();
    const PlayFabNewsConverter converter = _converter;
    // The step and its task are named before they are awaited, and the list leaves its holder
    // before co_return: awaited or returned in place, the holder was freed before the read.
    PlayFabHelpers::Step step = [items, converter]() -> Engine::Task<PlayFabHelpers::StepError> {
        PlayFab::ClientModels::GetTitleNewsRequest request;
        request.Count = kMaxItems;
        auto result = co_await PlayFabTasks::GetTitleNews(request, kTimeoutMs, 0);
        if (result.IsError())
            co_return result.error;
        for (auto& record : result.result.News)
            if (auto item = converter.Convert(std::move(record)))
                items->push_back(std::move(*item));
        co_return std::nullopt;
    };
    auto fetch = PlayFabHelpers::TryUntil(std::move(step), std::nullopt, false);
    const auto error = co_await fetch;
    std::vector<MireloNewsItem> result;
    if (!error)
        result = std::move(*items);
    co_return result;
}

} // namespace Talvorin
