#pragma once

#include "narrative/Command.h"

namespace Tessel {

// Leaves the tale for the main menu and continues. The crossover tale first offers the other
// app: either button of that offer continues and leaves, the green one after opening its link.
class UITransition : public Command {
public:
    static constexpr const char* kTitleKey = "app.crosspromotale.title";
    static constexpr const char* kDescriptionKey = "app.crosspromotale.desc";
    static constexpr const char* kButtonKey = "app.crosspromotale.btn";
    static constexpr const char* kCancelKey = "app.cancel";
    static constexpr const char* kLinkKey = "app.crosspromotale.externalurl";

    void OnEnter() override;
    std::string GetSummary() const override { return "UI Transition to main menu"; }

private:
    void ShowOffer();
};

} // namespace Tessel
