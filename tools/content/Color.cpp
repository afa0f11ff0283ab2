/*
 * Parses hex colour text into float channels, and blends or scales such colours into new ones
 * without changing the inputs.
 */
#include "tools/content/Color.h"

#include <algorithm>

#include "runtime/Ascii.h"
#include "tools/content/ContentError.h"

namespace Content {

Color Color::Parse(const std::string& text, const std::string& file) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        throw ContentError(file, "colour \"" + text + "\" is not #rrggbb or #rrggbbaa");
    }
    float channels[4] = {0, 0, 0, 1};
    // Reads two digits per channel. With seven characters the loop stops after blue and alpha
    // keeps its preset 1, so "#ff8000" gives 1, 128/255 (about 0.502), 0 and 1.
    for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
        const auto channel = Runtime::Ascii::ParseHex(std::string_view(text).substr(i, 2));
        if (!channel)
            throw ContentError(file, "colour \"" + text + "\" has a bad hex digit");
        channels[c] = float(*channel) / 255.0f;
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

Color Color::Lerp(const Color& from, const Color& to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

// Alpha is left as it was. A red of 0.8 scaled by 1.5 is cut from 1.2 to 1.
Color Color::Scaled(float factor) const {
    return {std::clamp(r * factor, 0.0f, 1.0f), std::clamp(g * factor, 0.0f, 1.0f), std::clamp(b * factor, 0.0f, 1.0f),
            a};
}

} // namespace Content
