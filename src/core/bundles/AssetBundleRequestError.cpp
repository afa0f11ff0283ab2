/*
 * Formats a request error as a single line with its kind, response code and message.
 */
#include "core/bundles/AssetBundleRequestError.h"

namespace Talvorin {

std::string AssetBundleRequestError::ToString() const {
    return "Asset bundle request error: $" + Runtime::EnumToString(error) + " code: $" + std::to_string(responseCode) +
           " message: $" + message;
}

} // namespace Talvorin
