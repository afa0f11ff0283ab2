#pragma once
// A text shorthand of the scene's authors: while enabled, every line spoken replaces its start
// symbol (and its end symbol, when both it and its replacement are set) before variables are
// substituted. A scene file declares them in its "customTags", one object each.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace Tessel {

class CustomTag : public Engine::Cloneable<CustomTag> {
public:
    std::string tagStartSymbol;
    std::string tagEndSymbol;
    std::string replaceTagStartWith;
    std::string replaceTagEndWith;

    // The enabled tags, in the order they were enabled.
    static const std::vector<CustomTag*>& ActiveCustomTags();
    // `text` with every active tag replaced in list order; `text` itself (no copy) when no tag
    // is active, else the result kept in `storage`.
    static std::string_view ReplaceTags(std::string_view text, std::string& storage);

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Tessel
