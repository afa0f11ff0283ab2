/*
 * Describes why a bundle download failed: the kind of failure, a response code and a message.
 */
#pragma once
#include "runtime/Enum.h"

#include <cstdint>
#include <string>

namespace Talvorin {

enum class AssetBundleRequestErrorType : std::int32_t { HTTP = 0, Network = 1 };
RUNTIME_ENUM(AssetBundleRequestErrorType, HTTP, Network)

struct AssetBundleRequestError {
    AssetBundleRequestErrorType error = AssetBundleRequestErrorType::HTTP;
    // Remains -1 where there is no HTTP response, as with connection errors.
    std::int64_t responseCode = -1;
    std::string message;

    std::string ToString() const;
};

} // namespace Talvorin
