/*
 * Derives a tale's scene bundle name from its route and list position.
 */
#include "story/TaleData.h"

#include "runtime/TextInfo.h"

#include <cstdio>

namespace Talvorin {

std::string TaleData::BundleName() const {
    char number[16];
    // Index 0 gives "01", 9 gives "10".
    std::snprintf(number, sizeof number, "%02d", assetBundleIndex + 1);
    return Runtime::TextInfo::ToLower(std::string(Runtime::EnumToString(routeCharacter))) + "-tales" + number +
           "-scenes";
}

} // namespace Talvorin
