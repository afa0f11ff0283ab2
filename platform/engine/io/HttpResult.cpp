/*
 * Maps each outcome to a fixed text through a switch without a default, so a value outside the
 * enum ends at "Unknown".
 */
#include "engine/io/HttpResult.h"

namespace Engine {

const char* HttpResultName(HttpResult result) {
    switch (result) {
    case HttpResult::InProgress: return "InProgress";
    case HttpResult::Success: return "Success";
    case HttpResult::ConnectionError: return "ConnectionError";
    case HttpResult::ProtocolError: return "ProtocolError";
    case HttpResult::DataProcessingError: return "DataProcessingError";
    }
    return "Unknown";
}

} // namespace Engine
