#pragma once

#include <map>
#include <optional>
#include <string>

#include "liveops/news/ButtonFactory.h"
#include "liveops/news/MireloNewsItem.h"

namespace Talvorin {

// Reads a title-news record's body (a JSON object of texts) into a news item.
class PlayFabNewsConverter {
public:
    static constexpr int kButtonsToSearch = 10;

    explicit PlayFabNewsConverter(ButtonFactory buttonFactory = ButtonFactory())
        : _buttonFactory(std::move(buttonFactory)) {}

    // None, logged, when the body is no JSON object: that record is left out.
    std::optional<MireloNewsItem> Convert(PlayFab::ClientModels::TitleNewsItem from) const;

private:
    std::vector<std::shared_ptr<IMireloNewsButton>>
    GetMireloNewsActionButtons(const std::string& newsItemId, const std::map<std::string, std::string>& bodyData,
                               int numToSearch) const;

    ButtonFactory _buttonFactory;
};

} // namespace Talvorin
