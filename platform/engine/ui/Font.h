#pragma once
// A TrueType font asset: one face, any pixel size, with synthetic bold and italic.
// Measuring needs only the font library (no video), so layout is identical with
// and without a display; glyph pictures are rendered into atlas pages on demand.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {

class Texture2D;

enum FontStyle : int { FontStyleNormal = 0, FontStyleBold = 1, FontStyleItalic = 2 };

struct FontMetrics {
    float ascent = 0;     // baseline to top, positive
    float descent = 0;    // baseline to bottom, positive
    float lineHeight = 0; // recommended baseline-to-baseline distance
};

struct GlyphImage {
    std::shared_ptr<Texture2D> page;         // none for glyphs without ink (space)
    int x = 0, y = 0, width = 0, height = 0; // pixels inside the page, top-left origin
    float offsetX = 0;                       // from the pen position to the picture's left edge
    float top = 0;                           // from the line's top (ascent line) down to the picture's top
};

class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // None (and a logged error) when the file is missing or not a font.
    static std::shared_ptr<Font> LoadFromFile(const std::string& path);
    static std::shared_ptr<Font> LoadFromMemory(std::string name, std::vector<std::uint8_t> bytes);

    const std::string& Name() const { return mName; }

    // Sizes are pixels of the canvas; fractional sizes round to whole pixels.
    FontMetrics Metrics(float size, int style = FontStyleNormal);
    float Advance(char32_t codepoint, float size, int style = FontStyleNormal);
    float Kerning(char32_t previous, char32_t codepoint, float size, int style = FontStyleNormal);
    bool HasGlyph(char32_t codepoint);
    // Rasterises on first use; later calls return the cached picture.
    const GlyphImage& Glyph(char32_t codepoint, float size, int style = FontStyleNormal);

    static int PixelSize(float size);
    // Every open face; tests use it to check that sizes are cached, not reopened.
    std::size_t OpenFaceCount() const { return mFaces.size(); }

private:
    Font(std::string name, std::vector<std::uint8_t> bytes);
    struct Face;
    Face* FaceFor(int pixelSize, int style);

    std::string mName;
    std::vector<std::uint8_t> mBytes;
    std::unordered_map<int, std::unique_ptr<Face>> mFaces;

    struct Page;
    std::vector<std::unique_ptr<Page>> mPages;
    // Glyph pictures of every size and style under one packed key.
    std::unordered_map<std::uint64_t, GlyphImage> mGlyphs;
    bool PlaceInPage(int w, int h, GlyphImage& into);
};

} // namespace Engine
