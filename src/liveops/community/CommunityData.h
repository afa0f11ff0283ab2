#pragma once
// The "community_info" title-data record: regular items, fallbacks per kind, template texts.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "liveops/community/ICommunityItem.h"

namespace Talvorin {

struct PlayFabCommunityItemDTO {
    CommunityContentType type = CommunityContentType::None;
    std::optional<std::string> title;
    std::optional<std::string> message;
    std::optional<std::string> uri;
    std::optional<std::string> imagePath;
    std::optional<std::string> startDate;
    std::optional<std::string> endDate;
    bool useWinCoinBadge = false;
    RewardType reward = RewardType::None;
    std::optional<std::string> popupTitle;
    std::optional<std::string> popupMessage;
    std::optional<std::string> popupButtonText;
    std::optional<std::string> popupImagePath;
    bool popupUseTemplateMessage = false;

    static std::optional<Runtime::DateTime> ParseDate(const std::optional<std::string>& text);
};

struct TemplateMessage {
    std::string id;
    std::string message;
};

class ICommunityData {
public:
    virtual ~ICommunityData() = default;
    virtual std::vector<std::shared_ptr<ICommunityItem>>
    GetItems(const std::vector<CommunityContentType>& kinds) const = 0;
    virtual std::optional<std::string> GetTemplateMessage(std::string_view id) const = 0;
};

class NullCommunityData final : public ICommunityData {
public:
    std::vector<std::shared_ptr<ICommunityItem>> GetItems(const std::vector<CommunityContentType>&) const override {
        return {};
    }
    std::optional<std::string> GetTemplateMessage(std::string_view) const override { return std::nullopt; }
};

class CommunityData final : public ICommunityData {
public:
    std::int32_t version = 1;
    std::vector<PlayFabCommunityItemDTO> CommunityItemDTOs;
    std::vector<PlayFabCommunityItemDTO> FallbackItemDTOs;
    std::vector<TemplateMessage> templateMessages;

    // None (logged) when the text is no record of this shape.
    static std::optional<CommunityData> Parse(std::string_view text, std::string* error = nullptr);

    // Each kind's live items at the server clock's time, or its first fallback; kind by kind.
    std::vector<std::shared_ptr<ICommunityItem>>
    GetItems(const std::vector<CommunityContentType>& kinds) const override;
    std::vector<std::shared_ptr<ICommunityItem>> GetItemsOfKind(CommunityContentType kind) const;
    std::optional<std::string> GetTemplateMessage(std::string_view id) const override;

    static bool CanShow(const ICommunityItem& item, const Runtime::DateTime& serverTime);
    std::shared_ptr<ICommunityItem> AsCommunityItem(const PlayFabCommunityItemDTO& dto) const;

    // The first broken rule of an operator's record, or none.
    static std::optional<std::string> Validate(const PlayFabCommunityItemDTO& dto, const CommunityData& owner);
};

// The record the last login read; the empty stand-by record until then.
class CommunityInfo {
public:
    static std::shared_ptr<const ICommunityData> Current();
    static void Set(std::shared_ptr<const ICommunityData> data);
};

} // namespace Talvorin
