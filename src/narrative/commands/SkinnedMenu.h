#pragma once

#include <string>

#include "narrative/commands/Menu.h"

namespace Tessel {

// An option with its own button look.
class SkinnedMenu : public Menu {
public:
    std::string skinnedBackground;
    std::string skinnedHighlightedSprite;
    std::string skinnedPressedSprite;
    std::string skinnedSelectedSprite;
    std::string skinnedDisabledSprite;
    std::string skinnedTextColor;

    void OnEnter() override;
    std::string GetStringId() const override;
};

} // namespace Tessel
