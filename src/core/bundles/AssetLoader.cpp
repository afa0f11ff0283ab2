/*
 * Builds typed assets from bundle entries: texts, textures, sprites, sprite sheets and fonts. Each
 * loader returns null when its entry cannot be read or has an unsuitable extension. Sprites and
 * sheets also consult a JSON sidecar, found through ReadSidecar, whose malformed content raises
 * exceptions that those two loaders catch and log. For a sprite the sidecar is optional, while a
 * sheet cannot be built without one.
 */
#include "core/bundles/AssetLoader.h"

#include "foundation/Logger.h"

#include "engine/ui/Font.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextAssets.h"
#include "engine/ui/Texture2D.h"
#include "engine/ui/TextureCache.h"

#include <nlohmann/json.hpp>

namespace Talvorin {

namespace {

// Cuts at the first dot, so "ui/hero.sprite.json" and "ui/hero.png" both give "hero". A name that
// starts with a dot is kept whole.
std::string Stem(const std::string& path) {
    auto slash = path.find_last_of('/');
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    auto dot = file.find('.');
    return dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
}

// Swaps the extension: "ui/hero.png" becomes "ui/hero.sprite.json". A dot inside a folder name is
// not an extension, so "v1.2/hero" becomes "v1.2/hero.sprite.json".
std::string SidecarPath(const std::string& path) {
    auto dot = path.find_last_of('.');
    auto slash = path.find_last_of('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return path + ".sprite.json";
    return path.substr(0, dot) + ".sprite.json";
}

// Only the end of the text goes through ToLowerPath, so the suffix must be passed in lower case.
bool EndsWith(const std::string& text, std::string_view suffix) {
    return text.size() >= suffix.size() &&
           Engine::AssetBundle::ToLowerPath(text.substr(text.size() - suffix.size())) == suffix;
}

std::shared_ptr<Engine::Texture2D> LoadTexture(const Engine::AssetBundle& bundle, const std::string& path) {
    auto texture = Engine::TextureCache::Load(bundle, path);
    return texture.ok() ? texture.value() : nullptr;
}

// Sidecar rects count y from the top row; sprites from the bottom.
Engine::Rect FromTopRect(const nlohmann::json& rect, int textureHeight) {
    float x = rect.at(0).get<float>(), y = rect.at(1).get<float>();
    float w = rect.at(2).get<float>(), h = rect.at(3).get<float>();
    // In a texture 100 high, a rect with y 10 and height 20 gets the bottom edge 100 - 10 - 20 =
    // 70.
    return Engine::Rect(x, static_cast<float>(textureHeight) - y - h, w, h);
}

struct Sidecar {
    std::string picture;
    nlohmann::json doc;
};

// Accepts either the picture's path or the sidecar's own path. Returns nothing if the sidecar is
// absent or unreadable; a document of the wrong shape throws, so callers need a try block.
std::optional<Sidecar> ReadSidecar(const Engine::AssetBundle& bundle, const std::string& path) {
    std::string sidecarPath = EndsWith(path, ".sprite.json") ? path : SidecarPath(path);
    if (!bundle.Contains(sidecarPath))
        return std::nullopt;
    auto json = bundle.LoadJson(sidecarPath);
    if (!json.ok())
        return std::nullopt;
    Sidecar sidecar;
    sidecar.doc = json.value();
    sidecar.picture = sidecar.doc.value("texture", std::string());
    // Without a "texture" entry the picture is the path asked for, unless that path is the sidecar
    // itself.
    if (sidecar.picture.empty() && !EndsWith(path, ".sprite.json"))
        sidecar.picture = path;
    return sidecar;
}

} // namespace

std::shared_ptr<TextAsset> AssetLoader<TextAsset>::Load(const Engine::AssetBundle& bundle, const std::string& path) {
    auto text = bundle.LoadText(path);
    if (!text.ok())
        return nullptr;
    return std::make_shared<TextAsset>(TextAsset{Stem(path), std::move(text).value()});
}

std::shared_ptr<Engine::Texture2D> AssetLoader<Engine::Texture2D>::Load(const Engine::AssetBundle& bundle,
                                                                        const std::string& path) {
    // Refuses JSON entries such as sidecars, which are not pictures.
    if (EndsWith(path, ".json"))
        return nullptr;
    return LoadTexture(bundle, path);
}

std::shared_ptr<Engine::Sprite> AssetLoader<Engine::Sprite>::Load(const Engine::AssetBundle& bundle,
                                                                  const std::string& path) {
    if (EndsWith(path, ".json"))
        return nullptr;
    auto texture = LoadTexture(bundle, path);
    if (!texture)
        return nullptr;
    std::shared_ptr<Engine::Sprite> sprite;
    try {
        auto sidecar = ReadSidecar(bundle, path);
        // Only a sidecar with a border changes the sprite; its pixelsPerUnit is not read
        // otherwise.
        if (sidecar && sidecar->doc.contains("border")) {
            const auto& b = sidecar->doc["border"];
            float ppu = sidecar->doc.value("pixelsPerUnit", 100.0f);
            sprite = Engine::Sprite::Create(
                texture,
                Engine::Rect(0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())),
                {0.5f, 0.5f}, ppu,
                Engine::Vector4(b.at(0).get<float>(), b.at(1).get<float>(), b.at(2).get<float>(),
                                b.at(3).get<float>()));
        }
    } catch (const std::exception& e) {
        Logger::LogWarning("Sprite sidecar of " + path + " could not be read: " + e.what());
    }
    // Reached without a sprite when there is no sidecar, no border or a sidecar that threw, so a
    // bad sidecar costs the border but not the picture.
    if (!sprite)
        sprite = Engine::Sprite::Create(texture);
    sprite->name = Stem(path);
    return sprite;
}

// One malformed frame, such as one without a "rect", throws and discards the whole sheet, unlike a
// bad sprite sidecar.
std::shared_ptr<Engine::SpriteSheet> AssetLoader<Engine::SpriteSheet>::Load(const Engine::AssetBundle& bundle,
                                                                            const std::string& path) {
    try {
        auto sidecar = ReadSidecar(bundle, path);
        if (!sidecar || !sidecar->doc.contains("frames"))
            return nullptr;
        auto texture = LoadTexture(bundle, sidecar->picture);
        if (!texture)
            return nullptr;
        auto sheet = std::make_shared<Engine::SpriteSheet>();
        sheet->name = Stem(sidecar->picture);
        float ppu = sidecar->doc.value("pixelsPerUnit", 100.0f);
        for (const auto& frame : sidecar->doc["frames"]) {
            // A frame without an index goes after the highest slot so far: following index 5 it
            // gets 6.
            auto index = frame.value("index", static_cast<int>(sheet->sprites.size()));
            // Bounds the resize below, so a sheet holds at most 4097 slots; frames outside the
            // range are skipped.
            if (index < 0 || index > 4096)
                continue;
            // Indices may leave gaps: frames 0 and 3 alone make four slots, with 1 and 2 null. A
            // repeated index replaces the earlier sprite.
            if (sheet->sprites.size() <= static_cast<std::size_t>(index))
                sheet->sprites.resize(static_cast<std::size_t>(index) + 1);
            auto sprite =
                Engine::Sprite::Create(texture, FromTopRect(frame.at("rect"), texture->Height()), {0.5f, 0.5f}, ppu);
            sprite->name = frame.value("name", std::string());
            sheet->sprites[static_cast<std::size_t>(index)] = sprite;
        }
        return sheet;
    } catch (const std::exception& e) {
        Logger::LogWarning("Sprite sheet " + path + " could not be read: " + e.what());
        return nullptr;
    }
}

std::shared_ptr<Engine::Font> AssetLoader<Engine::Font>::Load(const Engine::AssetBundle& bundle,
                                                              const std::string& path) {
    if (!EndsWith(path, ".ttf") && !EndsWith(path, ".otf"))
        return nullptr;
    auto bytes = bundle.LoadBytes(path);
    if (!bytes.ok())
        return nullptr;
    return Engine::Font::LoadFromMemory(Stem(path), std::move(bytes).value());
}

} // namespace Talvorin
