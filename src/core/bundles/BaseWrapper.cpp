/*
 * Shortens a content path to its file name, dropping only the last extension: "ui/icon.big.png"
 * gives "icon.big".
 */
#include "core/bundles/BaseWrapper.h"

namespace Talvorin {

std::string BaseWrapper::Name() const {
    auto slash = mName.find_last_of("/\\");
    std::string file = slash == std::string::npos ? mName : mName.substr(slash + 1);
    auto dot = file.find_last_of('.');
    return dot == std::string::npos ? file : file.substr(0, dot);
}

} // namespace Talvorin
