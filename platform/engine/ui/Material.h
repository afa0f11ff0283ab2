/*
 * Holds a material as a shader name, a set of keywords and one map per parameter type. Setters
 * overwrite or add an entry, and the getters read the matching map and fall back when the key is
 * absent. The maps are independent, so one key can hold a float and a color at once, and a value
 * set as an int is not found by GetFloat.
 */
#pragma once
// Named shader parameters. Graphics share a material until one asks for its own
// copy (Graphic::GetMaterialInstance); the renderer approximates what it can draw
// from the parameters (see docs/ui.md: greyscale, dissolve, tint).

#include "engine/core/Color.h"
#include "engine/core/Vector4.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace Engine {

// A forward declaration is enough, since the material just holds shared pointers to textures.
class Texture2D;

class Material {
public:
    explicit Material(std::string shader = "UI/Default") : shaderName(std::move(shader)) {}
    // Copies the parameter maps, keywords and names, so later changes to the copy leave this
    // material alone. The textures themselves are shared, because copying the map copies pointers:
    // drawing into one shows in both materials.
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

    std::string name;
    std::string shaderName;

    void SetFloat(const std::string& key, float value) { mFloats[key] = value; }
    void SetInt(const std::string& key, int value) { mInts[key] = value; }
    void SetColor(const std::string& key, Color value) { mColors[key] = value; }
    void SetVector(const std::string& key, Vector4 value) { mVectors[key] = value; }
    void SetTexture(const std::string& key, std::shared_ptr<Texture2D> value) { mTextures[key] = std::move(value); }
    void SetTextureOffset(const std::string& key, Vector4 offsetScale) { mTextureTransforms[key] = offsetScale; }
    void EnableKeyword(const std::string& keyword) { mKeywords.insert(keyword); }
    void DisableKeyword(const std::string& keyword) { mKeywords.erase(keyword); }
    bool IsKeywordEnabled(const std::string& keyword) const { return mKeywords.count(keyword) != 0; }

    float GetFloat(const std::string& key, float fallback = 0) const;
    int GetInt(const std::string& key, int fallback = 0) const;
    // A color that was not set reads as white unless the caller passes another fallback, which
    // leaves a multiplied tint unchanged.
    Color GetColor(const std::string& key, Color fallback = Color::White()) const;
    Vector4 GetVector(const std::string& key, Vector4 fallback = {}) const;
    std::shared_ptr<Texture2D> GetTexture(const std::string& key) const;
    bool HasProperty(const std::string& key) const;

private:
    std::map<std::string, float> mFloats;
    std::map<std::string, int> mInts;
    std::map<std::string, Color> mColors;
    std::map<std::string, Vector4> mVectors;
    std::map<std::string, std::shared_ptr<Texture2D>> mTextures;
    std::map<std::string, Vector4> mTextureTransforms;
    std::set<std::string> mKeywords;
};

} // namespace Engine
