/*
 * Keeps one shared registry of fonts and sprite sheets, looked up by name. A lookup tries the
 * registered entries, then the resolver, and stores the answer even when it is null. Resolvers
 * should therefore be set before the first lookup: a name already stored as missing is not asked
 * for again, though registering it replaces the miss. The default font is likewise searched for
 * once and then kept.
 */
#include "engine/ui/TextAssets.h"

#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/ui/Font.h"
#include "engine/ui/Sprite.h"

#include <map>

namespace Engine {

namespace {

constexpr const char* kDefaultFontPath = "Assets/Fonts/DejaVuSans.ttf";
constexpr const char* kSystemFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct State {
    std::map<std::string, std::shared_ptr<Font>> fonts;
    std::map<std::string, std::shared_ptr<SpriteSheet>> sheets;
    TextAssets::FontResolver fontResolver;
    TextAssets::SpriteSheetResolver sheetResolver;
    std::shared_ptr<Font> defaultFont;
    bool defaultFontTried = false;
    std::string defaultSheet = "default";
};

// Built on first use, so code that runs during static initialisation can call in whatever the
// order of the source files.
State& S() {
    static State state;
    return state;
}

// A reset drops registered assets, remembered misses, both resolvers and the default font, so the
// resolvers must be set again afterwards.
ResetRegistration gReset{"Engine.TextAssets", [] { S() = State{}; }};

} // namespace

std::shared_ptr<Sprite> SpriteSheet::Find(const std::string& spriteName) const {
    // Sheets may hold null slots, which are skipped here. With duplicate names the first sprite
    // wins.
    for (const auto& sprite : sprites)
        if (sprite && sprite->name == spriteName)
            return sprite;
    return nullptr;
}

std::shared_ptr<Sprite> SpriteSheet::At(int index) const {
    if (index < 0 || index >= static_cast<int>(sprites.size()))
        return nullptr;
    return sprites[static_cast<std::size_t>(index)];
}

void TextAssets::RegisterFont(const std::string& name, std::shared_ptr<Font> font) {
    S().fonts[name] = std::move(font);
}

std::shared_ptr<Font> TextAssets::FindFont(const std::string& name) {
    auto& s = S();
    auto it = s.fonts.find(name);
    if (it != s.fonts.end())
        return it->second;
    std::shared_ptr<Font> font = s.fontResolver ? s.fontResolver(name) : nullptr;
    if (!font)
        Debug::LogWarning("Font not found: " + name);
    s.fonts[name] = font; // a miss is remembered too: warned once, not every frame
    return font;
}

void TextAssets::SetFontResolver(FontResolver resolver) { S().fontResolver = std::move(resolver); }

void TextAssets::SetDefaultFont(std::shared_ptr<Font> font) {
    S().defaultFont = std::move(font);
    // Marks the search as done, so setting a null font really means none: DefaultFont then returns
    // null without trying the fallbacks.
    S().defaultFontTried = true;
}

std::shared_ptr<Font> TextAssets::DefaultFont() {
    auto& s = S();
    if (s.defaultFont || s.defaultFontTried)
        return s.defaultFont;
    // Set before loading, so a failed search is neither repeated nor logged again on later calls.
    s.defaultFontTried = true;
    if (s.fontResolver)
        s.defaultFont = s.fontResolver(kDefaultFontPath);
    if (!s.defaultFont)
        s.defaultFont = Font::LoadFromFile(kSystemFontPath);
    if (!s.defaultFont)
        Debug::LogError("No default font: texts will not be measured or drawn");
    return s.defaultFont;
}

void TextAssets::RegisterSpriteSheet(std::shared_ptr<SpriteSheet> sheet) {
    if (sheet)
        S().sheets[sheet->name] = std::move(sheet);
}

std::shared_ptr<SpriteSheet> TextAssets::FindSpriteSheet(const std::string& name) {
    auto& s = S();
    const std::string& key = name.empty() ? s.defaultSheet : name;
    auto it = s.sheets.find(key);
    if (it != s.sheets.end())
        return it->second;
    std::shared_ptr<SpriteSheet> sheet = s.sheetResolver ? s.sheetResolver(key) : nullptr;
    if (!sheet)
        Debug::LogWarning("Sprite sheet not found: " + key);
    // Stores a miss as null too, so the warning comes once per name.
    s.sheets[key] = sheet;
    return sheet;
}

void TextAssets::SetSpriteSheetResolver(SpriteSheetResolver resolver) { S().sheetResolver = std::move(resolver); }
void TextAssets::SetDefaultSpriteSheet(const std::string& name) { S().defaultSheet = name; }
const std::string& TextAssets::DefaultSpriteSheetName() { return S().defaultSheet; }

} // namespace Engine
