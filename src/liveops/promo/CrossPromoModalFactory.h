#pragma once
// The story home's cross-promotion modal: picture, title, text and a button that opens the
// promoted application's page.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Task.h"
#include "ui/ModalButton.h"

namespace Engine {
class Sprite;
}

namespace Talvorin {

struct CrossPromoModalLocalizationKeys {
    std::string Title = "app.crosspromo.title";
    std::string Description = "app.crosspromo.desc";
    std::string ButtonTitle = "app.crosspromo.button.title";
    std::string AnalyticsOnSuccess = "app.crosspromo.analytics.onsuccess";
    std::string AnalyticsOnCancel = "app.crosspromo.analytics.oncancel";
    std::string AnalyticsAppTitle = "app.crosspromo.analytics.apptitle";
    std::string ExternalUrl = "app.crosspromo.externalurl";
};

class CrossPromoModalFactory {
public:
    using ShowModal = std::function<Engine::Task<ModalButton>(std::shared_ptr<Engine::Sprite>,
                                                              const CrossPromoModalLocalizationKeys&)>;
    explicit CrossPromoModalFactory(CrossPromoModalLocalizationKeys keys = {}) : _keys(std::move(keys)) {}

    // Shows the modal; the green button records "cross_promotion_event" and opens the page.
    Engine::Task<void> Create(std::shared_ptr<Engine::Sprite> sprite, ShowModal showModal = {}) const;
    // The current language's text, the "en-us" one when it lacks it.
    static std::string GetText(const std::string& key);

private:
    CrossPromoModalLocalizationKeys _keys;
};

} // namespace Talvorin
