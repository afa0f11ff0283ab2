#pragma once

#include <cstdint>

#include "narrative/commands/Menu.h"

namespace Tessel {

// A priced option: costs coins by pricing tier until paid once (or the book is owned).
class JuicyMenu : public Menu {
public:
    std::int32_t pricingTier = -1;

    void OnEnter() override;
    std::int32_t GetTier() const { return pricingTier; }
    std::string GetStringId() const override;
};

} // namespace Tessel
