#pragma once

#include <string>

#include "tools/content/JsonFile.h"

namespace Content {

// One generated picture: the PNG bytes and, for sliced sprites and sprite sheets,
// the sidecar record (border, frames) written next to it as "<name>.sprite.json".
struct GeneratedArt {
    std::string png;
    Json sidecar; // null when the sprite needs none
};

// Paints an art recipe (".art.json"). Kinds: "background" (gradient, soft blobs, hills,
// explicit shapes), "portrait" (a character silhouette with an expression), "panel"
// (a 9-slice panel or button), "icon" (one symbol), "spritesheet" (a row of symbols),
// "tokenframes" (a board token's frame clips, one row each), "noise" (greyscale value noise
// over the full range) and "ramp" (a blend of colour stops).
class ArtGenerator {
public:
    static GeneratedArt Generate(const Json& recipe, const std::string& file);
};

} // namespace Content
