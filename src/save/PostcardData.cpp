/*
 * Resets a negative saved amount to 0, logging the record before it changes.
 */
#include "save/PostcardData.h"

namespace Talvorin {

void PostcardData::OnDeserialized() {
    if (mAmount < 0) {
        Logger::LogError("PostcardData.mAmount below 0 in saved data, read as 0: " + ToString());
        mAmount = 0;
    }
}

} // namespace Talvorin
