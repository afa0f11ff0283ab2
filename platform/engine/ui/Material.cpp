/*
 * Looks up a material's parameters by name, with one map per value type and a caller's fallback
 * for names that were not set.
 */
#include "engine/ui/Material.h"

namespace Engine {

namespace {
// Searches with find rather than operator[], which would insert the missing key and could not be
// used on a const map.
template <typename Map, typename T>
T Find(const Map& map, const std::string& key, T fallback) {
    auto it = map.find(key);
    return it == map.end() ? fallback : it->second;
}
} // namespace

float Material::GetFloat(const std::string& key, float fallback) const { return Find(mFloats, key, fallback); }
int Material::GetInt(const std::string& key, int fallback) const { return Find(mInts, key, fallback); }
Color Material::GetColor(const std::string& key, Color fallback) const { return Find(mColors, key, fallback); }
Vector4 Material::GetVector(const std::string& key, Vector4 fallback) const { return Find(mVectors, key, fallback); }
std::shared_ptr<Texture2D> Material::GetTexture(const std::string& key) const {
    return Find(mTextures, key, std::shared_ptr<Texture2D>());
}

// Tells a texture set to null apart from one not set, which GetTexture cannot.
bool Material::HasProperty(const std::string& key) const {
    return mFloats.count(key) || mInts.count(key) || mColors.count(key) || mVectors.count(key) || mTextures.count(key);
}

} // namespace Engine
