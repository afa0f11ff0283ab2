#pragma once
// Lays out one tale's accordion entry: the banner header carrying a TaleBanner (its picture
// over a plain header, the section panel behind the body) and an empty body.

#include <string>

#include "ui/AccordionEntry.h"

namespace Talvorin {

class Accordion;

class TaleBannerTemplate {
public:
    static constexpr float kWidth = 900.0f;
    static constexpr float kHeight = 320.0f;
    static constexpr const char* kSectionSprite = "Assets/Art/Tales/TaleSection.png";

    static AccordionEntry Build(Accordion& accordion, const std::string& name);
};

} // namespace Talvorin
