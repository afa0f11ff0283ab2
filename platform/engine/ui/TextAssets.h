#pragma once
// Fonts and inline-sprite sheets that texts find by name. The asset layer plugs in
// resolvers for names not registered yet (fonts and sheets inside bundles).

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Font;
class Sprite;

struct SpriteSheet {
    std::string name;
    std::vector<std::shared_ptr<Sprite>> sprites;
    std::shared_ptr<Sprite> Find(const std::string& spriteName) const;
    std::shared_ptr<Sprite> At(int index) const;
};

class TextAssets {
public:
    using FontResolver = std::function<std::shared_ptr<Font>(const std::string& name)>;
    using SpriteSheetResolver = std::function<std::shared_ptr<SpriteSheet>(const std::string& name)>;

    static void RegisterFont(const std::string& name, std::shared_ptr<Font> font);
    // Registered, else resolved (and then kept), else none.
    static std::shared_ptr<Font> FindFont(const std::string& name);
    static void SetFontResolver(FontResolver resolver);

    // What a text without a font of its own uses. Unset: "Assets/Fonts/DejaVuSans.ttf"
    // through the resolver, else the system's DejaVu Sans.
    static void SetDefaultFont(std::shared_ptr<Font> font);
    static std::shared_ptr<Font> DefaultFont();

    static void RegisterSpriteSheet(std::shared_ptr<SpriteSheet> sheet);
    static std::shared_ptr<SpriteSheet> FindSpriteSheet(const std::string& name);
    static void SetSpriteSheetResolver(SpriteSheetResolver resolver);
    // <sprite=3> and <sprite name="x"> without a sheet name use this one.
    static void SetDefaultSpriteSheet(const std::string& name);
    static const std::string& DefaultSpriteSheetName();
};

} // namespace Engine
