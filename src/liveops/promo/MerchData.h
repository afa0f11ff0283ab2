#pragma once
// The "merch_info" title-data record: menu promos in priority order and a fallback.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Task.h"
#include "runtime/DateTime.h"
#include "ui/ModalButton.h"

namespace Talvorin {

struct MerchItem {
    std::string title;
    std::string message;
    std::string uri;
    std::string image_path;
    std::string start_date;
    std::string end_date;
    std::string button_text;
    bool use_alert = false;
    std::optional<Runtime::DateTime> dtStartDate;
    std::optional<Runtime::DateTime> dtEndDate;

    bool CanShow(const Runtime::DateTime& serverTime) const;
};

struct MerchData {
    std::int32_t version = 1;
    std::vector<MerchItem> merchItems;
    std::optional<MerchItem> fallbackItem;

    // None (logged) when the text is no record of this shape; unreadable dates are logged.
    static std::optional<MerchData> Parse(std::string_view text);
    // The first live promo at the server clock's time, else the fallback.
    std::optional<MerchItem> GetItem() const;

    // The record the last login read; none until then.
    static std::shared_ptr<const MerchData> Current();
    static void SetCurrent(std::shared_ptr<const MerchData> data);
};

// The main menu's promo button.
class MerchPromoButton {
public:
    // Shows the promo's modal and completes with the pressed button.
    using ShowModal = std::function<Engine::Task<ModalButton>(const MerchItem&)>;

    // The attention marker: only for a promo that asks for it.
    static bool ShowsAlert();
    // Without a promo the press shows nothing.
    static Engine::Task<void> OnPressed(ShowModal showModal = {});
    static Engine::Task<ModalButton> BuildModal(const MerchItem& item);
};

} // namespace Talvorin
