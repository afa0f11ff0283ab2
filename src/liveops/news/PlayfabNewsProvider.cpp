#include "liveops/news/PlayfabNewsProvider.h"

#include <memory>

#include "backend/PlayFabHelpers.h"
#include "backend/PlayFabTasks.h"

namespace Talvorin {

Engine::Task<std::vector<MireloNewsItem>> PlayfabNewsProvider::Get() {
    auto items = std::make_shared<std::vector<MireloNewsItem>>();
    const PlayFabNewsConverter converter = _converter;
    const auto error = co_await PlayFabHelpers::TryUntil(
        [items, converter]() -> Engine::Task<PlayFabHelpers::StepError> {
            PlayFab::ClientModels::GetTitleNewsRequest request;
            request.Count = kMaxItems;
            auto result = co_await PlayFabTasks::GetTitleNews(request, kTimeoutMs, 0);
            if (result.IsError())
                co_return result.error;
            for (auto& record : result.result.News)
                if (auto item = converter.Convert(std::move(record)))
                    items->push_back(std::move(*item));
            co_return std::nullopt;
        },
        std::nullopt, false);
    if (error)
        co_return std::vector<MireloNewsItem>();
    co_return std::move(*items);
}

} // namespace Talvorin
